/*
 * Moves sound loading off the caller's thread and plays the results through SDL_mixer. A request
 * travels as one Load record: enqueue puts it in queue_, loaderMain decodes it and moves it to
 * finished_, and update hands it to takeMusic or to its entry in effects_. The raw mixer pointers
 * in the record carry ownership along that path. The caller's thread and the loader meet in the
 * two queues, the in-flight count and the quit flag, which mutex_ protects.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;  // stereo, for panning
// At 44100 Hz, 1024 frames are about 23 ms of sound per buffer.
constexpr int kChunkFrames = 1024;
constexpr int kFirstMixChannels = 16;
constexpr int kMaxMixChannels = 256;
// Plays of one effect kept while its decode runs; a burst beyond this drops the oldest.
constexpr size_t kMaxWaitingPlays = 4;

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);  // MP3 may also be built in; a missing decoder shows when a file fails
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    backend->channels_ = Mix_AllocateChannels(kFirstMixChannels);
    // SDL may return null here, and a std::string must not be built from null.
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    backend->startLoader();
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    {
        // Setting the flag under the lock keeps the loader from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // The join waits for a decode in progress. After it no other thread touches finished_, so the
    // loop below reads it without the lock; loads still in queue_ hold no mixer data yet.
    if (loader_.joinable()) loader_.join();
    // Playback halts before its clips are freed, and the clips are freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Load& load : finished_) {
        if (load.musicData) Mix_FreeMusic(load.musicData);
        if (load.chunk) Mix_FreeChunk(load.chunk);
    }
    finished_.clear();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : effects_)
        if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- the loader thread ---------------------------------------------------------------------------

void SdlAudioBackend::startLoader() { loader_ = std::thread([this] { loaderMain(); }); }

void SdlAudioBackend::loaderMain() {
    for (;;) {
        Load load;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            // Quit is tested before the queue is read, so loads still waiting at shutdown are
            // dropped undecoded.
            if (quit_) break;
            load = std::move(queue_.front());
            queue_.pop_front();
        }
        // Decoding runs without the lock, so enqueue and update need not wait for a slow file.
        if (load.music) {
            load.musicData = Mix_LoadMUS(load.path.c_str());
            // SDL keeps its error text per thread, so it is copied here; the main thread could not
            // fetch it later.
            if (!load.musicData) load.error = Mix_GetError();
        } else {
            load.chunk = Mix_LoadWAV(load.path.c_str());
            if (!load.chunk) load.error = Mix_GetError();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(load));
    }
    // SDL keeps per-thread state (its error text) for threads it did not start itself.
    SDL_TLSCleanup();
}

void SdlAudioBackend::enqueue(Load load) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A load counts from here until update takes it, including while it is being decoded and
        // is in neither queue.
        ++inFlight_;
        // Music goes first: the tune a scene starts should not wait behind its preloads.
        if (load.music)
            queue_.push_front(std::move(load));
        else
            queue_.push_back(std::move(load));
    }
    wake_.notify_one();
}

size_t SdlAudioBackend::loadsInFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void SdlAudioBackend::update(float) {
    std::vector<Load> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the list out keeps the lock short; the clips are then started without it.
        done.swap(finished_);
        inFlight_ -= done.size();
    }
    for (Load& load : done) {
        if (load.music) {
            takeMusic(load);
            continue;
        }
        // preloadEffect made this entry before queueing the load. A failed decode leaves it in
        // place with a null chunk, so the file is not tried again.
        Effect& effect = effects_[load.path];
        effect.loading = false;
        effect.chunk = load.chunk;
        if (!effect.chunk) logError("audio", "cannot decode %s: %s", load.path.c_str(), load.error.c_str());
        std::vector<EffectPlay> waiting;
        waiting.swap(effect.waiting);
        if (effect.chunk)
            for (const EffectPlay& play : waiting) startEffect(effect.chunk, play);
    }
}

// ---- music ---------------------------------------------------------------------------------------

void SdlAudioBackend::takeMusic(Load& load) {
    // The ticket tells requests apart: if A gets ticket 1 and B then gets 2, A arrives with 1 and
    // is freed. The state test covers a stop with no later request, which leaves the ticket
    // unchanged.
    if (musicState_ != MusicState::LOADING || load.ticket != musicTicket_) {
        if (load.musicData) Mix_FreeMusic(load.musicData);  // superseded or stopped meanwhile
        return;
    }
    if (!load.musicData) {
        logError("audio", "cannot play %s: %s", load.path.c_str(), load.error.c_str());
        musicState_ = MusicState::NONE;
        return;
    }
    // Ownership passes to music_ here; stopMusic or the destructor frees it later.
    music_ = load.musicData;
    if (Mix_PlayMusic(music_, musicLoop_ ? -1 : 0) != 0) {
        logError("audio", "cannot play %s: %s", load.path.c_str(), Mix_GetError());
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicState_ = MusicState::NONE;
        return;
    }
    // A pause during loading could only set the flag, so it is applied now that there is music to
    // pause.
    if (musicPaused_) Mix_PauseMusic();
    musicState_ = MusicState::PLAYING;
}

void SdlAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    stopMusic();
    musicState_ = MusicState::LOADING;
    musicLoop_ = loop;
    musicPaused_ = false;
    Load load;
    load.ticket = ++musicTicket_;
    load.path = fullPath;
    load.music = true;
    enqueue(std::move(load));
}

void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicState_ = MusicState::NONE;
    musicPaused_ = false;
}

void SdlAudioBackend::pauseMusic() {
    if (musicState_ == MusicState::NONE) return;
    musicPaused_ = true;
    if (musicState_ == MusicState::PLAYING) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (musicState_ == MusicState::NONE || !musicPaused_) return;
    musicPaused_ = false;
    if (musicState_ == MusicState::PLAYING) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    switch (musicState_) {
        case MusicState::NONE:
            return false;
        case MusicState::LOADING:
            return !musicPaused_;
        case MusicState::PLAYING:
            // The state stays PLAYING after an unlooped clip runs out, so the mixer is asked. It
            // counts paused music as playing, hence the second test.
            return Mix_PlayingMusic() && !Mix_PausedMusic();
    }
    return false;
}

void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

// ---- effects -------------------------------------------------------------------------------------

void SdlAudioBackend::startEffect(Mix_Chunk* chunk, const EffectPlay& play) {
    int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
    if (channel < 0 && channels_ < kMaxMixChannels) {
        // Every channel is busy: add more and try once again.
        channels_ = Mix_AllocateChannels(std::min(kMaxMixChannels, channels_ * 2));
        channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
    }
    if (channel < 0) return;
    // A mixer channel keeps the volume of its previous play, so it is set at each start.
    Mix_Volume(channel, mixVolume(play.gain));
    // Equal-sum panning: 0 plays both sides at full level, +-1 one side only.
    const float p = std::isnan(play.pan) ? 0.0f : std::clamp(play.pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 128 and right 255; a pan of -1 gives left 255 and right 0.
    const Uint8 left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const Uint8 right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

unsigned SdlAudioBackend::playEffect(const std::string& fullPath, bool loop, float /*pitch*/, float pan,
                                     float gain) {
    auto it = effects_.find(fullPath);
    if (it == effects_.end()) {
        // This adds the entry at once with loading set, so the second find succeeds and the play
        // below joins the waiting list.
        preloadEffect(fullPath);
        it = effects_.find(fullPath);
    }
    Effect& effect = it->second;
    if (!effect.loading && !effect.chunk) return 0;  // undecodable, said when it failed
    const unsigned id = nextEffectId_++;
    // Zero is the return value for an undecodable file, so the counter skips it when it wraps.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    const EffectPlay play{id, loop, pan, gain};
    if (effect.loading) {
        if (effect.waiting.size() >= kMaxWaitingPlays) effect.waiting.erase(effect.waiting.begin());
        effect.waiting.push_back(play);
    } else {
        startEffect(effect.chunk, play);
    }
    return id;
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (auto& entry : effects_) entry.second.waiting.clear();
}

void SdlAudioBackend::preloadEffect(const std::string& fullPath) {
    // An entry exists whether the file is loading, decoded or failed, so repeated calls queue it
    // once.
    if (effects_.count(fullPath)) return;
    effects_.emplace(fullPath, Effect{});
    Load load;
    load.path = fullPath;
    enqueue(std::move(load));
}

// Plays still waiting for their decode hold no channel and are not counted.
int SdlAudioBackend::effectsPlaying() const { return Mix_Playing(-1); }

}  // namespace engine
