// The sound device backend on SDL's silent "dummy" device: clips load off the caller's
// thread and start on the frame they arrive, with the state asked for meanwhile; effects
// start once decoded; undecodable files fall silent; no device gives no backend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/Log.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;
using engine::SdlAudioBackend;

namespace {

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        backend_ = SdlAudioBackend::open(why);
        ASSERT_NE(backend_, nullptr) << why;
        EXPECT_EQ(backend_->driverName(), "dummy");
    }
    void TearDown() override {
        backend_.reset();
        ::unsetenv("SDL_AUDIODRIVER");
        engine::setLogEnabled(true);
    }

    static std::string asset(const char* name) { return test::assetsDir() + "/" + name; }
    // A file that is no sound at all.
    std::string garbage(const char* name) {
        const fs::path p = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
        std::ofstream(p, std::ios::binary) << "this is not a sound file, only words in it";
        made_.push_back(p);
        return p.string();
    }
    // Frames until the loader has handed over everything asked for.
    void settle() {
        for (int i = 0; i < 2000 && backend_->loadsInFlight() > 0; ++i) {
            backend_->update(0.025f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        backend_->update(0.025f);
        ASSERT_EQ(backend_->loadsInFlight(), 0u);
    }
    ~SdlAudioBackendTest() override {
        std::error_code ec;
        for (const fs::path& p : made_) fs::remove(p, ec);
    }

    std::unique_ptr<SdlAudioBackend> backend_;
    std::vector<fs::path> made_;
};

}  // namespace

TEST_F(SdlAudioBackendTest, MusicPlaysFromTheRequestOnAndPauseResumeStopApplyWhileItLoads) {
    backend_->playMusic(asset("bgmusic_menu.mp3"), true);
    EXPECT_TRUE(backend_->isMusicPlaying());  // at once, though the clip is still on its way
    settle();
    EXPECT_TRUE(backend_->isMusicPlaying());
    backend_->pauseMusic();
    EXPECT_FALSE(backend_->isMusicPlaying());
    backend_->resumeMusic();
    EXPECT_TRUE(backend_->isMusicPlaying());

    // Paused before it arrived: it arrives paused.
    backend_->playMusic(asset("bgmusic_gate.mp3"), true);
    backend_->pauseMusic();
    settle();
    EXPECT_FALSE(backend_->isMusicPlaying());
    backend_->resumeMusic();
    EXPECT_TRUE(backend_->isMusicPlaying());

    // Stopped before it arrived: it never starts.
    backend_->playMusic(asset("bgmusic_menu.mp3"), true);
    backend_->stopMusic();
    EXPECT_FALSE(backend_->isMusicPlaying());
    settle();
    EXPECT_FALSE(backend_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, AClipThatCannotBeDecodedFallsSilent) {
    engine::setLogEnabled(false);
    backend_->playMusic(garbage("broken.mp3"), false);
    settle();
    EXPECT_FALSE(backend_->isMusicPlaying());
    // The channel still takes the next clip.
    backend_->playMusic(asset("bgmusic_menu.mp3"), true);
    settle();
    EXPECT_TRUE(backend_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, EffectsStartOnceDecodedAndStopAllDropsWaitingOnes) {
    const unsigned id = backend_->playEffect(asset("ef_btn.mp3"), true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(id, 0u);
    settle();
    EXPECT_EQ(backend_->effectsPlaying(), 1);
    // Decoded now: the next play starts at once, with a new id.
    const unsigned again = backend_->playEffect(asset("ef_btn.mp3"), true, 1.0f, -0.5f, 0.5f);
    EXPECT_NE(again, id);
    EXPECT_EQ(backend_->effectsPlaying(), 2);
    backend_->stopAllEffects();
    EXPECT_EQ(backend_->effectsPlaying(), 0);

    // Asked for and stopped before its decode is in: it never plays.
    EXPECT_NE(backend_->playEffect(asset("ef_wrong.mp3"), true, 1.0f, 0.0f, 1.0f), 0u);
    backend_->stopAllEffects();
    settle();
    EXPECT_EQ(backend_->effectsPlaying(), 0);
}

TEST_F(SdlAudioBackendTest, AnUndecodableEffectPlaysNothingOnceItsDecodeFailed) {
    engine::setLogEnabled(false);
    const std::string broken = garbage("broken.wav");
    backend_->preloadEffect(broken);
    settle();
    EXPECT_EQ(backend_->playEffect(broken, false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(backend_->effectsPlaying(), 0);
}

TEST(SdlAudioBackendOpen, NoDeviceGivesNoBackendAndAReason) {
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    std::string why;
    EXPECT_EQ(SdlAudioBackend::open(why), nullptr);
    EXPECT_NE(why, "");
    ::unsetenv("SDL_AUDIODRIVER");
}
