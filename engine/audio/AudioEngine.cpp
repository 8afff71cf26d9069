/*
 * Passes the game's sound requests to the current backend after noting each one in the call log.
 * Requests that name a file look it up first, log the name as the game gave it, and go on only
 * with a non-empty path. The music volume is also kept here, so it outlives a change of backend. A
 * backend exists from construction on, which is why no method tests the pointer.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/simulated/SimulatedAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

AudioEngine* gInstance = nullptr;

std::string nameOf(const char* file) { return file ? std::string(file) : std::string(); }

// The full path of an asset, or "" when it is not found (or no name was given).
std::string resolve(const std::string& name) {
    // A null or empty file argument ends here, without asking FileUtils.
    if (name.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(name);
}

std::string formatValue(float v) {
    // %g keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5", 1.0 as "1".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

}  // namespace

std::string AudioEngine::Call::toString() const {
    if (verb == "music-play") return verb + " " + file + (loop ? " loop" : " once");
    if (verb == "music-volume") return verb + " " + formatValue(value);
    // Effect verbs keep their file part even when the name is empty, so a null file prints as
    // "effect " with a trailing space.
    if (file.empty() && verb != "effect" && verb != "effect-preload") return verb;
    return verb + " " + file;
}

AudioEngine* AudioEngine::getInstance() {
    if (gInstance == nullptr) gInstance = new AudioEngine();
    return gInstance;
}

void AudioEngine::destroyInstance() {
    // Pointers from earlier getInstance calls dangle after this.
    delete gInstance;
    gInstance = nullptr;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SimulatedAudioBackend>()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SimulatedAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::record(Call call) {
    // Trimming before the push keeps the log within the limit: at 8192 entries the oldest 4096 go
    // and the push leaves 4097. Dropping half at once makes the costly erase at the front rare.
    if (calls_.size() >= kCallLogLimit) {
        calls_.erase(calls_.begin(), calls_.begin() + kCallLogLimit / 2);
    }
    calls_.push_back(std::move(call));
}

void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    Call call;
    call.verb = "music-play";
    call.file = nameOf(file);
    call.loop = loop;
    // Must run before record, which moves call away together with its file name.
    const std::string path = resolve(call.file);
    record(std::move(call));
    if (!path.empty()) backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
    record(Call{"music-stop", {}});
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    record(Call{"music-pause", {}});
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record(Call{"music-resume", {}});
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float v) {
    // NaN fails both comparisons: it would otherwise pass through the clamp unchanged.
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    musicVolume_ = v;
    Call call;
    call.verb = "music-volume";
    call.value = v;
    record(std::move(call));
    backend_->setMusicVolume(v);
}

unsigned AudioEngine::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    Call call;
    call.verb = "effect";
    call.file = nameOf(file);
    call.loop = loop;
    call.value = gain;
    call.pitch = pitch;
    call.pan = pan;
    const std::string path = resolve(call.file);
    record(std::move(call));
    if (path.empty()) return 0;
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopAllEffects() {
    record(Call{"effects-stop", {}});
    backend_->stopAllEffects();
}

void AudioEngine::preloadEffect(const char* file) {
    Call call;
    call.verb = "effect-preload";
    call.file = nameOf(file);
    const std::string path = resolve(call.file);
    record(std::move(call));
    if (!path.empty()) backend_->preloadEffect(path);
}

void AudioEngine::update(float dt) {
    // Positive infinity passes the first test, so isfinite is needed to turn it into 0 too.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    backend_->update(dt);
}

std::vector<AudioEngine::Call> AudioEngine::takeCalls() {
    std::vector<Call> taken;
    // Swapping hands over the entries without copying them.
    taken.swap(calls_);
    return taken;
}

}  // namespace engine
