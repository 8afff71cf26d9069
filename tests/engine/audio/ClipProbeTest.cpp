/*
 * Checks the format and length that probeClip finds in sound files built in memory, and that
 * probeClipFile finds in files on disk. The tests join tags, frames and chunks from the fixtures
 * into byte vectors, probe them and compare the seconds with values worked out from the same
 * stream description. MP3 length comes from a frame count, either stored in a leading Xing or Info
 * frame or gained by walking the frames; WAV length is data bytes over byte rate. Bytes that
 * cannot be measured must give Unknown and 0 seconds.
 */
#include "engine/audio/ClipProbe.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/engine/audio/AudioFixtures.h"

using namespace audiotest;
using engine::ClipFormat;
using engine::probeClip;

namespace {

engine::ClipInfo probe(const Bytes& b) { return probeClip(b.data(), b.size()); }

// Bitrate index 9 gives these streams unpadded frames of 417, 240 and 720 bytes: 144000 * 128 /
// 44100, 72000 * 80 / 24000 and 72000 * 80 / 8000, rounded down.
const Mp3Stream kMpeg1{3, 9, 0, false};       // 44100 Hz, 1152 samples a frame
const Mp3Stream kMpeg2Mono{2, 9, 1, true};    // 24000 Hz, 576
const Mp3Stream kMpeg25{0, 9, 2, false};      // 8000 Hz, 576

// The probed file is prefix, frames, suffix in that order; the expected length depends on stream
// and frame count alone, so neither end may add or hide a frame.
struct Mp3Case {
    const char* name;
    Mp3Stream stream;
    Bytes prefix;  // before the frames
    Bytes suffix;  // after the frames
};

}  // namespace

TEST(ClipProbe, Mp3LengthIsFramesTimesSamplesOverRate) {
    Bytes id3v1(128, 0);
    id3v1[0] = 'T'; id3v1[1] = 'A'; id3v1[2] = 'G';
    // Holds false starts: 0xFF 0xFF carries the sync bits but names Layer I, and 0xFF 0xE3 0x00
    // reads as a Layer III header with bitrate index 0, which gives no frame size.
    Bytes junk = {0x00, 0xFF, 0xFF, 0x12, 0xFF, 0xE3, 0x00, 0x00, 0x55};
    // Tag sizes hold 7 bits a byte: 300 is stored as 2, 44. Read as 8-bit bytes that would be 556,
    // and the skip would land inside the first frame. The footer is not part of the stored size:
    // the tag of 1000 takes 1020 bytes.
    const Mp3Case cases[] = {
        {"mpeg1 bare", kMpeg1, {}, {}},
        {"mpeg2 mono", kMpeg2Mono, {}, {}},
        {"mpeg2.5", kMpeg25, {}, {}},
        {"id3v2 tag in front", kMpeg1, id3v2Tag(300), {}},
        {"id3v2 tag with footer", kMpeg1, id3v2Tag(1000, true), {}},
        {"two id3v2 tags", kMpeg2Mono, [] { Bytes b = id3v2Tag(5); append(b, id3v2Tag(7)); return b; }(), {}},
        {"junk before the audio", kMpeg1, junk, {}},
        {"id3v1 tag at the end", kMpeg1, {}, id3v1},
        {"garbage at the end", kMpeg25, {}, Bytes(333, 0xFF)},
    };
    for (const Mp3Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single frame must be enough to recognise the stream, with no second header to confirm
        // it. Forty frames of kMpeg1 last 40 * 1152 / 44100, about 1.045 s.
        for (size_t frames : {1u, 2u, 40u}) {
            Bytes file = c.prefix;
            append(file, mp3Frames(c.stream, frames));
            append(file, c.suffix);
            const engine::ClipInfo info = probe(file);
            EXPECT_EQ(info.format, ClipFormat::Mp3) << frames;
            EXPECT_NEAR(info.seconds, secondsOf(c.stream, frames), 1e-9) << frames;
        }
    }
}

TEST(ClipProbe, Mp3TruncatedLastFrameIsNotCounted) {
    Bytes file = mp3Frames(kMpeg1, 10);
    // The tenth frame is unpadded, so 317 of its 417 bytes remain: its header is whole but its
    // body is not, and nine frames count.
    file.resize(file.size() - 100);
    EXPECT_NEAR(probe(file).seconds, secondsOf(kMpeg1, 9), 1e-9);
}

TEST(ClipProbe, Mp3StreamOfAnotherRateEndsTheWalk) {
    Bytes file = mp3Frames(kMpeg1, 5);
    Mp3Stream other = kMpeg1;
    // Only the rate bits of the header change, so the walk has to compare them; the five frames
    // left out would add 5 * 1152 / 48000 = 0.12 s.
    other.rateIndex = 1;  // 48000 Hz: not a continuation of this stream
    append(file, mp3Frames(other, 5));
    EXPECT_NEAR(probe(file).seconds, secondsOf(kMpeg1, 5), 1e-9);
}

TEST(ClipProbe, Mp3XingOrInfoFrameCountWins) {
    for (const char* tag : {"Xing", "Info"}) {
        // The tag's offset depends on version and channels: 4 + 32 = 36 bytes into the frame for
        // kMpeg1, 4 + 9 = 13 for kMpeg2Mono. A count of 5000 means about 130.6 s and 120 s.
        for (const Mp3Stream& s : {kMpeg1, kMpeg2Mono}) {
            SCOPED_TRACE(tag);
            Bytes file = id3v2Tag(20);
            append(file, xingFrame(s, tag, 5000));
            append(file, mp3Frames(s, 3));  // shorter than the count says: the count rules
            const engine::ClipInfo info = probe(file);
            EXPECT_EQ(info.format, ClipFormat::Mp3);
            EXPECT_NEAR(info.seconds, secondsOf(s, 5000), 1e-9);
        }
    }
}

TEST(ClipProbe, Mp3XingFrameWithoutCountIsWalkedPastAndNotCounted) {
    // With its flags at zero the frame offers no count, so the length falls back to the walk:
    // eight frames in the file, seven of them audio.
    Bytes file = xingFrame(kMpeg1, "Info", -1);
    append(file, mp3Frames(kMpeg1, 7));
    EXPECT_NEAR(probe(file).seconds, secondsOf(kMpeg1, 7), 1e-9);
}

TEST(ClipProbe, WavLengthIsDataOverByteRate) {
    // The size field says 3 but the chunk body takes 4 bytes; a reader that steps by 3 lands on
    // the pad byte and misses "fmt ".
    Bytes oddChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // padded to even
    struct Case {
        const char* name;
        Bytes file;
        double seconds;
    } cases[] = {
        {"8 kHz mono 16 bit", wavFile(8000, 1, 16, 8000), 1.0},
        {"44.1 kHz stereo 16 bit", wavFile(44100, 2, 16, 22050), 0.5},
        {"22.05 kHz mono 8 bit", wavFile(22050, 1, 8, 5513), wavSeconds(22050, 5513)},
        {"odd chunk before fmt", wavFile(16000, 1, 16, 4000, oddChunk), 0.25},
        {"data size left open by a streaming writer", wavFile(8000, 1, 16, 4000, {}, 0xFFFFFFFF), 0.5},
    };
    // For the open-ended file the declared 0xFFFFFFFF has to give way to the 8000 bytes present:
    // 8000 / 16000 = 0.5 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ClipInfo info = probe(c.file);
        EXPECT_EQ(info.format, ClipFormat::Wav);
        EXPECT_NEAR(info.seconds, c.seconds, 1e-9);
    }
}

TEST(ClipProbe, UnusableBytesProbeAsUnknownWithLengthZero) {
    Bytes noFormat = wavFile(8000, 1, 16, 100);
    noFormat[12] = 'x';  // "fmt " renamed: no format chunk
    Bytes zeroRate = wavFile(0, 1, 16, 100);
    Bytes hugeId3 = id3v2Tag(0);
    // Four 7-bit groups of ones make the largest size a tag can state, 268435455 bytes, far past
    // the end of this file.
    hugeId3[6] = 0x7F; hugeId3[7] = 0x7F; hugeId3[8] = 0x7F; hugeId3[9] = 0x7F;
    append(hugeId3, mp3Frames(kMpeg1, 3));  // the tag claims to cover them
    Bytes freeFormat = mp3Frame(kMpeg1);
    freeFormat[2] &= 0x0F;  // bitrate index 0: free format, length unknowable
    Bytes layer2 = mp3Frame(kMpeg1);
    // The fixture writes 0xFB here; 0xFD changes just the two layer bits, from Layer III to Layer
    // II.
    layer2[1] = 0xFD;
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}},
        {"riff header only", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"wav without fmt", noFormat},
        {"wav with zero rate", zeroRate},
        {"id3v2 tag larger than the file", hugeId3},
        {"id3v2 only", id3v2Tag(64)},
        {"lone frame header", {0xFF, 0xFB, 0x90, 0x00}},
        {"free-format mp3", freeFormat},
        {"layer II frames", layer2},
        {"all 0xFF", Bytes(4096, 0xFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ClipInfo info = probe(c.bytes);
        EXPECT_EQ(info.format, ClipFormat::Unknown);
        EXPECT_EQ(info.seconds, 0.0);
    }
    // A null pointer has to be caught even when the size beside it is not zero.
    EXPECT_EQ(probeClip(nullptr, 10).format, ClipFormat::Unknown);
}

// Every prefix of a valid file, and random bytes: nothing may read out of bounds (the
// sanitizer build checks), and a prefix never measures longer than the whole.
TEST(ClipProbe, TruncatedAndRandomBytesAreSafe) {
    Bytes mp3 = id3v2Tag(40);
    append(mp3, xingFrame(kMpeg1, "Info", -1));
    append(mp3, mp3Frames(kMpeg1, 6));
    Bytes wav = wavFile(8000, 1, 16, 400, {'j', 'u', 'n', 'k', 2, 0, 0, 0, 1, 2});
    for (const Bytes* whole : {&mp3, &wav}) {
        // The WAV prefixes keep the full declared size of 800 data bytes, so the bytes present
        // must limit the length, not the field.
        const double full = probe(*whole).seconds;
        // Runs from the empty prefix up to and including the whole file.
        for (size_t n = 0; n <= whole->size(); ++n) {
            // Copy into an exactly sized buffer so the sanitizer sees any overrun.
            Bytes prefix(whole->begin(), whole->begin() + n);
            ASSERT_LE(probeClip(prefix.data(), prefix.size()).seconds, full + 1e-9) << n;
        }
    }
    // The fixed seed gives the same byte sequences on every run, so a failing round can be
    // repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(random() % 700);
        for (auto& b : bytes) b = uint8_t(random());
        // Seed some rounds with plausible magic so the parsers get past their first check.
        if (round % 3 == 0 && bytes.size() >= 12) {
            // The dots stand for the size field, which keeps its random bytes. Rounds with
            // remainder 2 get no magic at all.
            const char* riff = "RIFF....WAVE";
            for (int i = 0; i < 12; ++i) if (riff[i] != '.') bytes[i] = uint8_t(riff[i]);
        } else if (round % 3 == 1 && bytes.size() >= 2) {
            bytes[0] = 0xFF;
            bytes[1] = 0xFB;
        }
        const engine::ClipInfo info = probeClip(bytes.data(), bytes.size());
        ASSERT_GE(info.seconds, 0.0);
    }
}

TEST(ClipProbe, FilesAreProbedByContent) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The name offers both extensions, the last one wrong, so only a look at the content gives
    // Wav. 2000 frames at 8000 Hz are 0.25 s.
    ASSERT_TRUE(writeFile(dir.file("song.wav.mp3"), wavFile(8000, 1, 16, 2000)));
    ASSERT_TRUE(writeFile(dir.file("garbage.mp3"), Bytes(1000, 0x42)));
    EXPECT_EQ(engine::probeClipFile(dir.file("song.wav.mp3")).format, ClipFormat::Wav);
    EXPECT_NEAR(engine::probeClipFile(dir.file("song.wav.mp3")).seconds, 0.25, 1e-9);
    EXPECT_EQ(engine::probeClipFile(dir.file("garbage.mp3")).format, ClipFormat::Unknown);
    EXPECT_EQ(engine::probeClipFile(dir.file("missing.mp3")).format, ClipFormat::Unknown);
    EXPECT_EQ(engine::probeClipFile(dir.path()).format, ClipFormat::Unknown);  // a directory
    EXPECT_EQ(engine::probeClipFile("").format, ClipFormat::Unknown);
}

// A real encoder's output: lame writes an Info frame whose count covers the audio plus the
// encoder's delay and padding, so the length is a little above the source's.
TEST(ClipProbe, LameEncodedMp3MeasuresItsSource) {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame not installed";
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const double sourceSeconds = 1.5;
    ASSERT_TRUE(writeFile(dir.file("tone.wav"), wavFile(22050, 1, 16, size_t(22050 * sourceSeconds))));
    // One constant and one variable bitrate; both runs write the same tone.mp3, so each result is
    // probed before the next encode.
    for (const char* mode : {"--cbr -b 64", "-V 5"}) {
        SCOPED_TRACE(mode);
        const std::string cmd = std::string("lame --quiet ") + mode + " '" + dir.file("tone.wav") +
                                "' '" + dir.file("tone.mp3") + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const engine::ClipInfo info = engine::probeClipFile(dir.file("tone.mp3"));
        EXPECT_EQ(info.format, ClipFormat::Mp3);
        EXPECT_GE(info.seconds, sourceSeconds);
        // The allowance of 0.15 s equals about 5.7 frames of 576 samples at 22050 Hz.
        EXPECT_LE(info.seconds, sourceSeconds + 0.15);
    }
}
