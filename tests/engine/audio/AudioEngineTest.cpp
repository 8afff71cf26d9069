/*
 * Checks an audio facade that finds sound names in the search paths, hands full paths to a
 * replaceable backend and keeps a log of the calls made. The fixture writes two short sound files
 * into a temporary folder, makes that the only search path and builds a new engine, so each case
 * begins with an empty log. Most cases run on the simulated backend, moved forward by hand through
 * update; one installs a recorder to see what is passed on. The log and the backend can differ: a
 * missing file is still logged but starts nothing.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/simulated/SimulatedAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace audiotest;
using engine::AudioEngine;

namespace {

// Writes down what reaches the backend, to check what the facade forwards.
struct RecordingBackend : engine::AudioBackend {
    // Belongs to the test, not to the backend, so that the entries can be read after the engine
    // has taken ownership of the recorder. The vector must outlive it.
    std::vector<std::string>* seen;
    explicit RecordingBackend(std::vector<std::string>* s) : seen(s) {}
    void playMusic(const std::string& p, bool loop) override {
        seen->push_back("play " + p + (loop ? " loop" : " once"));
    }
    void stopMusic() override { seen->push_back("stop"); }
    void pauseMusic() override { seen->push_back("pause"); }
    void resumeMusic() override { seen->push_back("resume"); }
    bool isMusicPlaying() const override { return true; }
    void setMusicVolume(float v) override { seen->push_back("volume " + std::to_string(v)); }
    unsigned playEffect(const std::string& p, bool, float, float, float) override {
        seen->push_back("effect " + p);
        // An arbitrary id that the test can recognise, to show that the facade returns the
        // backend's own value.
        return 77;
    }
    void stopAllEffects() override { seen->push_back("effects-stop"); }
    void preloadEffect(const std::string& p) override { seen->push_back("preload " + p); }
    void update(float dt) override { seen->push_back("update " + std::to_string(dt)); }
};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(writeFile(dir.file("bgmusic_menu.mp3"), mp3Frames(Mp3Stream{}, 20)));
        // 800 samples at 8000 a second make the 0.1 s. The data is WAV under an mp3 name.
        ASSERT_TRUE(writeFile(dir.file("ef_btn.mp3"), wavFile(8000, 1, 16, 800)));  // 0.1 s
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        // Removes an engine left by an earlier test, with its log, volume and backend, so
        // getInstance has to build a new one.
        AudioEngine::destroyInstance();
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        // The engine goes first, while the search paths it worked with are still set.
        AudioEngine::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (const auto& call : audio->calls()) out.push_back(call.toString());
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) audio->update(0.025f);
    }

    TempDir dir;
    std::vector<std::string> savedPaths;
    AudioEngine* audio = nullptr;
};

}  // namespace

TEST_F(AudioEngineTest, EveryCallIsLoggedInOrderWithItsText) {
    audio->preloadEffect("ef_btn.mp3");
    audio->playBackgroundMusic("bgmusic_menu.mp3", true);
    // The loop argument is left out here and defaults to playing once, as the expected text shows.
    audio->playBackgroundMusic("bgmusic_menu.mp3");
    audio->setBackgroundMusicVolume(0.5f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->playEffect("ef_btn.mp3");
    audio->stopAllEffects();
    audio->stopBackgroundMusic(true);
    audio->update(0.025f);  // not a call the game makes of the log
    const std::vector<std::string> expected = {
        "effect-preload ef_btn.mp3", "music-play bgmusic_menu.mp3 loop",
        "music-play bgmusic_menu.mp3 once", "music-volume 0.5", "music-pause", "music-resume",
        "effect ef_btn.mp3", "effects-stop", "music-stop"};
    EXPECT_EQ(logged(), expected);
    // Entry 6 is the seventh call, playEffect. Its text does not show the gain, so the value is
    // checked separately.
    EXPECT_EQ(audio->calls()[6].value, 1.0f);  // the effect's gain
}

TEST_F(AudioEngineTest, TakeCallsHandsOverTheLogAndEmptiesIt) {
    audio->playEffect("ef_btn.mp3");
    audio->stopAllEffects();
    const auto taken = audio->takeCalls();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].toString(), "effects-stop");
    EXPECT_TRUE(audio->calls().empty());
    // Puts a new entry in the emptied log, so that clearCalls has something to remove.
    audio->stopBackgroundMusic();
    audio->clearCalls();
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(AudioEngineTest, OnceMusicEndsAfterItsProbedLength) {
    const double length = secondsOf(Mp3Stream{}, 20);  // about 0.52 s
    // Rounded up, since music ends in the first frame that reaches its length: about 0.52 s /
    // 0.025 s gives 21 frames, so it still plays after 20 (0.5 s) and has ended after 21 (0.525
    // s).
    const int framesToEnd = int(std::ceil(length / 0.025));
    audio->playBackgroundMusic("bgmusic_menu.mp3", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    frames(framesToEnd - 1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    frames(1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, LoopedMusicKeepsPlayingAndPauseResumeHold) {
    audio->playBackgroundMusic("bgmusic_menu.mp3", true);
    // 200 frames are 5 s, many times the length of the file, so only looping can keep it playing.
    frames(200);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Paused music counts as not playing, although it is not lost: resuming after another 5 s
    // brings it back.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    frames(200);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingFileIsLoggedButPlaysNothing) {
    audio->playBackgroundMusic("bgmusic_menu.mp3", true);
    audio->playBackgroundMusic("nowhere.mp3", false);
    // A null name is treated as an empty one, which is why the expected text below has two spaces
    // between "music-play" and "once".
    audio->playBackgroundMusic(nullptr, false);
    // 0 is the id for an effect that did not start.
    EXPECT_EQ(audio->playEffect("nowhere.wav"), 0u);
    audio->preloadEffect("nowhere.wav");
    const std::vector<std::string> expected = {
        "music-play bgmusic_menu.mp3 loop", "music-play nowhere.mp3 once", "music-play  once",
        "effect nowhere.wav", "effect-preload nowhere.wav"};
    EXPECT_EQ(logged(), expected);
    // The music that was playing goes on; no effect started.
    auto* sim = dynamic_cast<engine::SimulatedAudioBackend*>(audio->getBackend());
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(sim->musicPath(), dir.file("bgmusic_menu.mp3"));
    EXPECT_EQ(sim->activeEffectCount(), 0u);
    // A missing file alone leaves the channel silent.
    audio->stopBackgroundMusic();
    // The earlier failed play left the old music running. With the channel stopped first, there is
    // nothing to go on, so this one stays silent.
    audio->playBackgroundMusic("nowhere.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumeIsClampedToZeroOneAndStartsAtOne) {
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    const struct {
        float in, out;
        const char* text;
    } cases[] = {{0.5f, 0.5f, "music-volume 0.5"},  {-0.25f, 0.0f, "music-volume 0"},
                 {1.5f, 1.0f, "music-volume 1"},    {0.0f, 0.0f, "music-volume 0"},
                 {1.0f, 1.0f, "music-volume 1"},    {std::nanf(""), 0.0f, "music-volume 0"},
                 {-INFINITY, 0.0f, "music-volume 0"}, {0.125f, 0.125f, "music-volume 0.125"}};
    // Values outside the range go to the nearest limit, so 1.5 becomes 1 and -0.25 becomes 0. NaN
    // compares false with both limits and has to end as 0. The log shows the clamped value, not
    // the one passed in.
    for (const auto& c : cases) {
        audio->clearCalls();
        audio->setBackgroundMusicVolume(c.in);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.out) << c.in;
        ASSERT_EQ(audio->calls().size(), 1u);
        EXPECT_EQ(audio->calls()[0].toString(), c.text);
    }
    auto* sim = dynamic_cast<engine::SimulatedAudioBackend*>(audio->getBackend());
    ASSERT_NE(sim, nullptr);
    // The last case was 0.125, so the backend has received the same volume the facade reports.
    EXPECT_EQ(sim->musicVolume(), 0.125f);
}

TEST_F(AudioEngineTest, AnyBackendGetsFullPathsAndTheLogIsKeptRegardless) {
    // Set before the swap, so the recorder can only learn of it if setBackend passes the current
    // volume on.
    audio->setBackgroundMusicVolume(0.5f);
    std::vector<std::string> seen;
    audio->setBackend(std::make_unique<RecordingBackend>(&seen));
    audio->playBackgroundMusic("bgmusic_menu.mp3", true);
    // The name cannot be found, so the call appears in the log but not among the entries the
    // recorder has seen.
    audio->playBackgroundMusic("nowhere.mp3");
    EXPECT_EQ(audio->playEffect("ef_btn.mp3"), 77u);
    audio->preloadEffect("ef_btn.mp3");
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    // A negative step is passed on as 0, so a backend is not asked to run backwards.
    audio->update(-1.0f);
    const std::vector<std::string> expectedSeen = {
        "volume " + std::to_string(0.5f),  // the new backend takes the current volume
        "play " + dir.file("bgmusic_menu.mp3") + " loop",
        "effect " + dir.file("ef_btn.mp3"),
        "preload " + dir.file("ef_btn.mp3"),
        "pause", "resume", "effects-stop", "stop",
        "update " + std::to_string(0.0f)};
    EXPECT_EQ(seen, expectedSeen);
    // One volume change, two music plays, one effect, one preload, pause, resume and two stops
    // make 9. The swap keeps the earlier entry, and update adds none.
    EXPECT_EQ(audio->calls().size(), 9u);

    // This also removes the recorder before the local vector it writes to goes out of scope;
    // TearDown destroys the engine only after that.
    audio->setBackend(nullptr);  // back to the simulated backend
    EXPECT_NE(dynamic_cast<engine::SimulatedAudioBackend*>(audio->getBackend()), nullptr);
    // The recorder answers true to this question whatever happens, so false shows that the new
    // backend is being asked and starts without music.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, LogKeepsItsNewestEntriesPastTheLimit) {
    // Ten calls more than the log may hold, so old entries must be dropped along the way.
    for (size_t i = 0; i < AudioEngine::kCallLogLimit + 10; ++i) {
        audio->setBackgroundMusicVolume(i % 2 ? 1.0f : 0.0f);
    }
    audio->stopBackgroundMusic();
    EXPECT_LE(audio->calls().size(), AudioEngine::kCallLogLimit);
    // The log may drop a whole batch of old entries at once, so the exact size is left open: at
    // least half the limit has to remain, with the newest call last.
    EXPECT_GE(audio->calls().size(), AudioEngine::kCallLogLimit / 2);
    EXPECT_EQ(audio->calls().back().toString(), "music-stop");
}
