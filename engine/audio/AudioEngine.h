#pragma once
// AudioEngine: the sound facade the game calls, one process-wide instance. One music
// channel plus effects, played by an AudioBackend (the simulated one unless the host sets
// another). Main thread only.
//
// File names are resolved through FileUtils::fullPathForFilename; a file that is not found
// is still recorded in the call log but never reaches the backend, so it plays nothing and
// leaves the current music as it was.
//
// Every call (all but update) is appended to a call log, whatever the backend, so tests and
// the headless runner can read what the game asked for. The log keeps the newest
// kCallLogLimit entries: when it grows past the limit the oldest half is dropped, so a long
// windowed run that nobody reads does not grow without end.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    struct Call {
        std::string verb;  // music-play, music-stop, music-pause, music-resume, music-volume,
                           // effect, effects-stop, effect-preload
        std::string file;  // as the game passed it ("" for verbs without a file)
        bool loop = false;
        float value = 0;   // music-volume: the volume set (clamped); effect: the gain
        float pitch = 1.0f, pan = 0.0f;  // effect only
        // "music-play FILE loop" / "music-play FILE once", "music-stop", "music-pause",
        // "music-resume", "music-volume V" (%g), "effect FILE", "effects-stop",
        // "effect-preload FILE".
        std::string toString() const;
    };

    static constexpr size_t kCallLogLimit = 8192;

    static AudioEngine* getInstance();
    static void destroyInstance();  // drops the backend and the log; the next get starts fresh

    // Takes ownership; nullptr restores the simulated backend. The current music volume is
    // handed to the new backend; music and effects of the old one end with it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }

    void playBackgroundMusic(const char* file, bool loop = false);
    // releaseData is accepted and ignored: a backend frees a stopped clip by itself.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;  // false while paused
    void setBackgroundMusicVolume(float v);  // clamped to 0..1; NaN counts as 0
    float getBackgroundMusicVolume() const { return musicVolume_; }  // 1 at start

    // Returns the effect's id, or 0 when the file was not found.
    unsigned playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopAllEffects();
    void preloadEffect(const char* file);

    // Advances the backend's clock; negative and NaN dt count as 0.
    void update(float dt);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> takeCalls();  // returns the log and empties it
    void clearCalls() { calls_.clear(); }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    ~AudioEngine();

    void record(Call call);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Call> calls_;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
