#pragma once
// AudioBackend: what a sound device implements for the AudioEngine facade: one music
// channel and any number of effects. The facade resolves file names first, so every path
// given here is a full path of an existing file. Owned by the AudioEngine; called on the
// main thread only.
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces whatever the music channel played. A once-played clip ends by itself.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;   // keeps the position; no effect when nothing plays
    virtual void resumeMusic() = 0;  // continues a paused clip; no effect otherwise
    // True while a clip is on the channel, not paused and not yet over.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1, already clamped by the facade

    // Starts an effect and returns its id (never 0 for a started effect).
    virtual unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;

    // Called once a frame with the frame's dt in seconds.
    virtual void update(float dt) = 0;
};

}  // namespace engine
