#pragma once
// SdlAudioBackend: the AudioBackend of the window host, playing on the machine's sound
// device through SDL2_mixer. One music channel (SDL_mixer's music stream) and effects on
// mixer channels, which grow in number when all are busy.
//
// Effects: loop, pan (-1 left .. 1 right, by Mix_SetPanning) and gain (0..1, by Mix_Volume)
// are honoured; the mixer cannot change pitch, so a pitch other than 1.0 plays at 1.0.
//
// Nothing here opens or decodes a file on the caller's thread: one loader thread does it,
// so the frame loop never waits for a sound. A clip asked for is "on its way" until the
// loader is done; update() (once a frame) takes what the loader finished and starts it:
//   - playMusic: isMusicPlaying() is true at once (unless paused); pause, resume and stop
//     given while the clip loads take effect when it arrives. Only the newest request
//     plays; a superseded clip is freed unplayed. A clip that cannot be decoded is said
//     once in the log and the channel falls silent.
//   - playEffect returns its id at once and starts when the decode is in. Decoded effects
//     stay in a cache (filled by preloadEffect or the first play) until the backend goes,
//     so a repeated click starts in the same frame. stopAllEffects also drops plays that
//     still wait for their decode.
//
// open() makes one when a device can be opened, else returns null and says why; the
// backend owns SDL's audio subsystem, the mixer and the loader thread from then until it
// is destroyed. One at a time per process. Main thread only, like the facade that owns it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Null when there is no device (why goes into `why`).
    static std::unique_ptr<SdlAudioBackend> open(std::string& why);
    ~SdlAudioBackend() override;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& fullPath) override;

    // Starts what the loader has finished since the last frame.
    void update(float dt) override;

    // The audio driver SDL chose ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driverName() const { return driver_; }
    // Loads asked for and not yet taken by update() (tests wait on it).
    size_t loadsInFlight() const;
    // Effects playing on the mixer's channels now.
    int effectsPlaying() const;

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

private:
    struct Load {
        uint64_t ticket = 0;  // music: the request it answers; effects: 0
        std::string path;
        bool music = false;
        Mix_Music* musicData = nullptr;  // the result
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    struct EffectPlay {
        unsigned id;
        bool loop;
        float pan, gain;
    };
    struct Effect {
        bool loading = true;
        Mix_Chunk* chunk = nullptr;  // null once loaded: the file could not be decoded
        std::vector<EffectPlay> waiting;
    };
    enum class MusicState { NONE, LOADING, PLAYING };

    SdlAudioBackend() = default;
    void startLoader();
    void loaderMain();
    void enqueue(Load load);
    void startEffect(Mix_Chunk* chunk, const EffectPlay& play);
    void takeMusic(Load& load);

    // Loader thread and its queues (guarded by mutex_).
    std::thread loader_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Load> queue_;
    std::vector<Load> finished_;
    size_t inFlight_ = 0;
    bool quit_ = false;

    // Main thread only.
    std::map<std::string, Effect> effects_;
    Mix_Music* music_ = nullptr;
    MusicState musicState_ = MusicState::NONE;
    uint64_t musicTicket_ = 0;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    unsigned nextEffectId_ = 1;
    int channels_ = 0;
    std::string driver_;
};

}  // namespace engine
