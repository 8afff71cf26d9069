// Decoding for the import: every format comes out as stereo 44.1 kHz of the right length
// (mono spread to both channels, other rates resampled), a length cap stops a long file,
// and files that are not music say why.
#include "host/content/import/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "host/content/AudioFiles.h"
#include "tests/host/content/import/TestSongs.h"
#include "tests/support/TempDir.h"

// Writes short synthesized songs into a temporary folder, reads them back through probeAudio and
// decodeAudio, and compares length, channels and messages. The tests keep two outcomes apart: a
// false return with a filled error, and a true return whose warning says that only part of the
// song was delivered. Samples are interleaved, so frame i lies at 2 * i and 2 * i + 1. Each test
// owns its TempDir and depends on no other.
TEST(AudioDecoder, EveryFormatDecodesToStereoAt44100) {
    TempDir dir;
    const std::vector<float> song = testsongs::synthesize({{4, -6}}, 9);
    for (const char* name : {"a.mp3", "a.ogg", "a.flac", "a.m4a", "a.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.path() + "/" + name;
        std::string error;
        ASSERT_TRUE(host::writeSong(song, path, &error)) << error;
        const host::AudioProbe probe = host::probeAudio(path);
        EXPECT_TRUE(probe.ok) << probe.error;
        EXPECT_NEAR(probe.seconds, 4, 0.15);
        host::DecodedAudio audio;
        ASSERT_TRUE(host::decodeAudio(path, &audio, &error)) << error;
        EXPECT_NEAR(audio.seconds(), 4, 0.1);  // encoder delay and padding at most
        EXPECT_EQ(audio.warning, "");
    }

    // Mono at 22.05 kHz: twice the frames, the same sound in both channels.
    std::vector<int16_t> mono(22050 * 3);
    // A peak of 8000 out of 32768 is about 0.24, and a sine's mean magnitude is 2/pi of its peak,
    // about 0.16. That is why the level check below can ask for more than 0.1.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
    ASSERT_TRUE(host::writeWavFile(mono, 22050, dir.path() + "/mono.wav"));
    host::DecodedAudio audio;
    std::string error;
    ASSERT_TRUE(host::decodeAudio(dir.path() + "/mono.wav", &audio, &error)) << error;
    EXPECT_NEAR(audio.seconds(), 3, 0.01);
    double diff = 0, level = 0;
    for (size_t i = 0; i < audio.frames(); ++i) {
        diff += std::fabs(audio.samples[2 * i] - audio.samples[2 * i + 1]);
        level += std::fabs(audio.samples[2 * i]);
    }
    // The limit scales with the level, so silent output fails too: 0 is not less than 0.
    EXPECT_LT(diff, level * 1e-3);
    EXPECT_GT(level / double(audio.frames()), 0.1);

    // A cap stops decoding and says so.
    ASSERT_TRUE(host::decodeAudio(dir.path() + "/a.flac", &audio, &error, 1.5));
    // 1.5 s is 66150 frames, and the tolerance allows about 44. The 3 s left in audio by the mono
    // file must be replaced, not appended to.
    EXPECT_NEAR(audio.seconds(), 1.5, 0.001);
    EXPECT_NE(audio.warning.find("first"), std::string::npos) << audio.warning;
}

TEST(AudioDecoder, FilesThatAreNotMusicSayWhy) {
    TempDir dir;
    dir.write("noise.mp3", std::string(4000, '\x33'));
    dir.write("empty.ogg", "");
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir.path() + "/noise.mp3", "not a music file"},
        {dir.path() + "/empty.ogg", "not a music file"},
        {dir.path() + "/missing.flac", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const host::AudioProbe probe = host::probeAudio(c.path);
        EXPECT_FALSE(probe.ok);
        EXPECT_NE(probe.error.find(c.says), std::string::npos) << probe.error;
        host::DecodedAudio audio;
        std::string error;
        // The wording is pinned for the probe alone; the decoder only has to refuse and give some
        // reason.
        EXPECT_FALSE(host::decodeAudio(c.path, &audio, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioDecoder, ACutShortFileGivesWhatItHoldsAndSaysSo) {
    TempDir dir;
    const std::string path = dir.path() + "/whole.flac";
    std::string error;
    ASSERT_TRUE(host::writeSong(testsongs::synthesize({{6, -6}}, 4), path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them this line would
    // declare a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half the bytes are only roughly half of the 6 s, since FLAC frames vary in size, hence the
    // wide bounds of 1.5 to 4.5 s.
    dir.write("cut.flac", bytes.substr(0, bytes.size() / 2));
    host::DecodedAudio audio;
    ASSERT_TRUE(host::decodeAudio(dir.path() + "/cut.flac", &audio, &error)) << error;
    EXPECT_GT(audio.seconds(), 1.5);
    EXPECT_LT(audio.seconds(), 4.5);
    EXPECT_NE(audio.warning.find("cut short"), std::string::npos) << audio.warning;
}
