#include "engine/audio/simulated/SimulatedAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipProbe.h"

namespace engine {

namespace {
// dt arrives as float (0.025f is a hair above 0.025), so sums can land a rounding error
// short of a clip's exact length; this much slack counts such a sum as reaching it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

double SimulatedAudioBackend::clipLength(const std::string& fullPath) {
    auto found = lengths_.find(fullPath);
    if (found != lengths_.end()) return found->second;
    const double seconds = probeClipFile(fullPath).seconds;
    lengths_.emplace(fullPath, seconds);
    return seconds;
}

void SimulatedAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    music_ = Music{};
    music_.path = fullPath;
    music_.length = clipLength(fullPath);
    music_.loop = loop;
    music_.active = true;
}

void SimulatedAudioBackend::stopMusic() { music_ = Music{}; }

void SimulatedAudioBackend::pauseMusic() {
    if (music_.active) music_.paused = true;
}

void SimulatedAudioBackend::resumeMusic() {
    if (music_.active) music_.paused = false;
}

bool SimulatedAudioBackend::isMusicPlaying() const { return music_.active && !music_.paused; }

double SimulatedAudioBackend::musicPosition() const {
    if (!music_.active) return 0;
    if (music_.loop && music_.length > 0) return std::fmod(music_.elapsed, music_.length);
    return std::min(music_.elapsed, music_.length);
}

unsigned SimulatedAudioBackend::playEffect(const std::string& fullPath, bool loop, float /*pitch*/,
                                           float /*pan*/, float /*gain*/) {
    // Pitch does not change the simulated length: the game only ever plays at pitch 1.
    Effect effect;
    effect.id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 means "not started" to callers
    effect.endsAt = now_ + clipLength(fullPath);
    effect.loop = loop;
    effects_.push_back(effect);
    return effect.id;
}

bool SimulatedAudioBackend::isEffectActive(unsigned id) const {
    return std::any_of(effects_.begin(), effects_.end(),
                       [id](const Effect& e) { return e.id == id; });
}

void SimulatedAudioBackend::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;  // negative, NaN or infinite
    now_ += dt;
    if (music_.active && !music_.paused) {
        music_.elapsed += dt;
        if (!music_.loop && music_.elapsed + kTimeSlack >= music_.length) music_ = Music{};
    }
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [this](const Effect& e) {
                                      return !e.loop && now_ + kTimeSlack >= e.endsAt;
                                  }),
                   effects_.end());
}

}  // namespace engine
