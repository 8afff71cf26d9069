/*
 * Drives the simulated backend through update() alone, with no real time passing, and checks when
 * music and effects end. Each test gets a fresh backend and a directory of small clips whose
 * lengths are known from their headers. Playing a clip ties it to its probed length, and the frame
 * steps then carry it to its end, round its loop, or nowhere while it is paused. The expected
 * frame counts follow from the 0.025 s step: 20 for the half-second clip, 4 for the tenth.
 */
#include "engine/audio/simulated/SimulatedAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/AudioFixtures.h"

using namespace audiotest;

namespace {

constexpr float kFrame = 0.025f;  // the frame step tests and the headless runner use

// dir is declared before audio, so it outlives the backend that was given its paths.
class SimulatedAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(writeFile(half(), wavFile(8000, 1, 16, 4000)));        // 0.5 s
        ASSERT_TRUE(writeFile(tenth(), wavFile(8000, 1, 16, 800)));        // 0.1 s
        ASSERT_TRUE(writeFile(mp3(), mp3Frames(Mp3Stream{}, 30)));         // 30 * 1152 / 44100
        ASSERT_TRUE(writeFile(broken(), Bytes(64, 0x33)));
    }
    std::string half() const { return dir.file("half.wav"); }
    std::string tenth() const { return dir.file("tenth.wav"); }
    std::string mp3() const { return dir.file("song.mp3"); }
    std::string broken() const { return dir.file("broken.mp3"); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) audio.update(kFrame);
    }

    TempDir dir;
    engine::SimulatedAudioBackend audio;
};

}  // namespace

TEST_F(SimulatedAudioBackendTest, OnceMusicStopsWhenItsProbedLengthHasPassed) {
    // Both clips run on one backend, so the second starts with the clock already past zero and
    // must be timed from its own start.
    for (const std::string& clip : {half(), mp3()}) {
        SCOPED_TRACE(clip);
        const double length = audio.clipLength(clip);
        ASSERT_GT(length, 0.0);
        // First frame at or after the end: 0.5 s gives 20, and the MP3's 0.7837 s gives 31.35,
        // rounded up to 32. The 1e-9 keeps a rounding error just above a whole number from adding
        // a frame.
        const int framesToEnd = int(std::ceil(length / kFrame - 1e-9));
        audio.playMusic(clip, false);
        EXPECT_TRUE(audio.isMusicPlaying());
        frames(framesToEnd - 1);
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_EQ(audio.musicPath(), clip);
        frames(1);
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_FALSE(audio.hasMusic());
        EXPECT_EQ(audio.musicPath(), "");
    }
    EXPECT_NEAR(audio.clipLength(mp3()), secondsOf(Mp3Stream{}, 30), 1e-9);
}

TEST_F(SimulatedAudioBackendTest, LoopedMusicPlaysUntilStopped) {
    audio.playMusic(half(), true);
    frames(10 * 20 + 7);  // ten times round and a bit
    EXPECT_TRUE(audio.isMusicPlaying());
    // 207 frames are ten rounds of 20 plus 7, so the position is 0.175 s. The tolerance is wide
    // because 0.025f is not exact and the error adds up over the frames.
    EXPECT_NEAR(audio.musicPosition(), 7 * kFrame, 1e-4);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.hasMusic());
}

TEST_F(SimulatedAudioBackendTest, PauseFreezesTheClipAndResumeContinuesIt) {
    audio.playMusic(half(), false);  // 20 frames long
    frames(8);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    frames(100);  // far past the clip's end on the backend clock
    EXPECT_TRUE(audio.hasMusic());
    EXPECT_NEAR(audio.musicPosition(), 8 * kFrame, 1e-6);
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    // 8 frames were played before the pause, so 12 remain: still playing after 11, over after one
    // more. The 100 paused frames must not count.
    frames(11);
    EXPECT_TRUE(audio.isMusicPlaying());
    frames(1);
    EXPECT_FALSE(audio.isMusicPlaying());
    // Pause and resume with nothing on the channel change nothing.
    audio.resumeMusic();
    audio.pauseMusic();
    EXPECT_FALSE(audio.hasMusic());
}

TEST_F(SimulatedAudioBackendTest, PlayingMusicReplacesTheClipAndStartsFromTheBeginning) {
    audio.playMusic(half(), true);
    frames(5);
    // The old clip is looped and paused; neither state may carry over, or the new one would not
    // end after its 4 frames.
    audio.pauseMusic();
    audio.playMusic(tenth(), false);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicPath(), tenth());
    EXPECT_EQ(audio.musicPosition(), 0.0);
    frames(4);
    EXPECT_FALSE(audio.hasMusic());
}

TEST_F(SimulatedAudioBackendTest, UnprobeableMusicLastsZeroSeconds) {
    audio.playMusic(broken(), false);
    EXPECT_TRUE(audio.isMusicPlaying());  // until the next frame
    frames(1);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic(broken(), true);
    frames(3);
    EXPECT_TRUE(audio.isMusicPlaying());
    // Wrapping a position by a length of zero would give NaN, and this comparison would fail on it
    // too.
    EXPECT_EQ(audio.musicPosition(), 0.0);
}

TEST_F(SimulatedAudioBackendTest, EffectsGetRisingIdsAndEndByLengthOrStopAll) {
    const unsigned a = audio.playEffect(tenth(), false, 1, 0, 1);   // 4 frames
    const unsigned b = audio.playEffect(half(), false, 1, 0, 1);    // 20 frames
    const unsigned c = audio.playEffect(tenth(), true, 1, 0, 1);    // loops
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);
    EXPECT_EQ(audio.activeEffectCount(), 3u);
    frames(3);
    EXPECT_TRUE(audio.isEffectActive(a));
    frames(1);
    EXPECT_FALSE(audio.isEffectActive(a));
    EXPECT_TRUE(audio.isEffectActive(b));
    // 3 + 1 + 16 makes 20 frames, the whole of b, while c has gone round five times.
    frames(16);
    EXPECT_FALSE(audio.isEffectActive(b));
    EXPECT_TRUE(audio.isEffectActive(c));
    // An effect started later ends by its own start time, not the first one's.
    const unsigned d = audio.playEffect(tenth(), false, 1, 0, 1);
    EXPECT_EQ(d, 4u);
    // The clock stands 23 frames in, but d has run for only 3 of its 4.
    frames(3);
    EXPECT_TRUE(audio.isEffectActive(d));
    audio.stopAllEffects();
    EXPECT_EQ(audio.activeEffectCount(), 0u);
    // Stopping everything empties the list without resetting the counter, so an old id cannot come
    // to mean a new effect.
    EXPECT_EQ(audio.playEffect(tenth(), false, 1, 0, 1), 5u);  // ids keep rising
}

TEST_F(SimulatedAudioBackendTest, ClockTakesOnlyUsableFrameTimes) {
    // 0.5 is exact in binary, so any later change to the clock shows. A NaN or infinity once added
    // would stay in the sum for good.
    audio.update(0.5f);
    audio.update(-3.0f);
    audio.update(std::nanf(""));
    audio.update(INFINITY);
    EXPECT_DOUBLE_EQ(audio.now(), 0.5);
}

TEST_F(SimulatedAudioBackendTest, PreloadProbesOnceAndKeepsTheLength) {
    audio.preloadEffect(tenth());
    // Rewriting the file afterwards does not change what was measured.
    ASSERT_TRUE(writeFile(tenth(), wavFile(8000, 1, 16, 8000)));
    EXPECT_NEAR(audio.clipLength(tenth()), 0.1, 1e-9);
}
