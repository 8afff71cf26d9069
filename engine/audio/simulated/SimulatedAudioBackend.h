#pragma once
// SimulatedAudioBackend: an AudioBackend with no device, for tests and the headless runner.
// It keeps time only by the dt it is given in update (never the wall clock) and knows each
// clip's length by probing the file (ClipProbe); a clip it cannot probe lasts 0 s.
//
// Music: a once-played clip plays until its length has passed, then the channel is empty;
// a looped clip plays until stopped or replaced. Pause freezes the clip's clock and resume
// continues it. Effects: each started effect is active until its length has passed (looped
// ones until stopAllEffects); ids count from 1 up. A clip ends in the first update at whose
// end its length has passed, so even a 0 s clip is playing until the next update.
// Main thread only, like the facade that owns it.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SimulatedAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override { volume_ = volume; }

    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override { effects_.clear(); }
    void preloadEffect(const std::string& fullPath) override { clipLength(fullPath); }

    void update(float dt) override;

    // What a test or the headless runner may look at.
    double now() const { return now_; }                  // sum of every dt so far
    double clipLength(const std::string& fullPath);      // probed once, then cached
    bool hasMusic() const { return music_.active; }      // on the channel, paused or not
    bool isMusicPaused() const { return music_.active && music_.paused; }
    const std::string& musicPath() const { return music_.path; }  // "" when none
    double musicPosition() const;                        // seconds into the clip
    float musicVolume() const { return volume_; }
    size_t activeEffectCount() const { return effects_.size(); }
    bool isEffectActive(unsigned id) const;

private:
    struct Music {
        std::string path;
        double length = 0;
        double elapsed = 0;  // clip time played, frozen while paused
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    struct Effect {
        unsigned id = 0;
        double endsAt = 0;  // on the backend clock; ignored when looping
        bool loop = false;
    };

    std::map<std::string, double> lengths_;
    Music music_;
    std::vector<Effect> effects_;
    double now_ = 0;
    float volume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
