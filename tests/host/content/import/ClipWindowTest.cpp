// Where the listening clip lies: the loudest stretch of the listening length inside the
// middle 80 % of a song, on a real decoded song and on the edge cases of the rule.
#include "host/content/import/ClipWindow.h"

#include <gtest/gtest.h>

#include "host/content/import/AudioDecoder.h"
#include "tests/support/TempDir.h"
#include "tests/host/content/import/TestSongs.h"

namespace {

constexpr double kRate = host::kMusicRate;

size_t windowStart(const std::vector<float>& samples, double windowSeconds) {
    const size_t frames = samples.size() / 2;
    return host::loudestWindow(host::energyEnvelope(samples.data(), frames), frames, size_t(windowSeconds * kRate));
}

}  // namespace

TEST(ClipWindow, QuietLoudQuietSongGivesTheLoudPartAfterDecoding) {
    // 12 s quiet, 12 s loud, 12 s quiet, through an MP3 file and back.
    TempDir dir;
    const std::string path = dir.path() + "/song.mp3";
    std::string error;
    ASSERT_TRUE(host::writeSong(testsongs::synthesize({{12, -30}, {12, -3}, {12, -30}}, 3), path, &error)) << error;
    host::DecodedAudio audio;
    ASSERT_TRUE(host::decodeAudio(path, &audio, &error)) << error;
    EXPECT_NEAR(audio.seconds(), 36, 0.1);
    for (const double window : {7.0, 9.0, 12.0}) {
        SCOPED_TRACE(window);
        const double start = double(windowStart(audio.samples, window)) / kRate;
        EXPECT_GE(start, 12.0 - 0.2);
        EXPECT_LE(start + window, 24.0 + 0.2);
    }
}

TEST(ClipWindow, EdgesOfTheRule) {
    struct Case {
        const char* what;
        std::vector<testsongs::Section> song;
        double window;
        double low, high;  // where the window must start, seconds
    };
    const Case cases[] = {
        // The loudest part lies in the first tenth: the intro is left out.
        {"loud intro", {{5, -2}, {45, -20}}, 9, 5.0, 45.0 - 9.0},
        // A loud end in the last tenth is left out too: the window ends before it.
        {"loud ending", {{45, -20}, {5, -2}}, 9, 0, 45.0 - 9.0},
        // The middle 80 % is shorter than the window: centred in the song.
        {"middle too short", {{10, -10}}, 9, 0.45, 0.55},
        // Shorter than the window: from the start (the clip is padded with silence).
        {"shorter than the window", {{4, -10}}, 9, 0, 0},
        // Two equally loud stretches: the earlier one.
        {"two loud parts", {{10, -30}, {10, -3}, {10, -30}, {10, -3}, {10, -30}}, 9, 10, 11.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double start = double(windowStart(testsongs::synthesize(c.song, 5), c.window)) / kRate;
        EXPECT_GE(start, c.low);
        EXPECT_LE(start, c.high);
    }
}
