#pragma once
// Small sound files made by the tests themselves: MP3 streams of hand-written Layer III
// frame headers (silent frames: header, then zeros) and PCM WAV files, and the tests'
// temporary directory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/TempDir.h"

namespace audiotest {

using Bytes = std::vector<uint8_t>;
using ::TempDir;

inline bool writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// One Layer III stream description. versionBits: 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5.
struct Mp3Stream {
    unsigned versionBits = 3;
    unsigned bitrateIndex = 9;  // 128 kbit/s in MPEG-1, 80 in MPEG-2/2.5
    unsigned rateIndex = 0;     // 44100 / 22050 / 11025
    bool mono = false;
};

inline unsigned sampleRateOf(const Mp3Stream& s) {
    static const unsigned rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000},
                                         {44100, 48000, 32000}};
    return rates[s.versionBits][s.rateIndex];
}
inline unsigned samplesPerFrameOf(const Mp3Stream& s) { return s.versionBits == 3 ? 1152 : 576; }
inline unsigned bitrateOf(const Mp3Stream& s) {
    static const unsigned v1[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const unsigned v2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    return s.versionBits == 3 ? v1[s.bitrateIndex] : v2[s.bitrateIndex];
}
inline size_t frameBytesOf(const Mp3Stream& s, bool padding) {
    const unsigned k = s.versionBits == 3 ? 144000 : 72000;
    return k * bitrateOf(s) / sampleRateOf(s) + (padding ? 1 : 0);
}
inline double secondsOf(const Mp3Stream& s, size_t frames) {
    return double(frames) * samplesPerFrameOf(s) / sampleRateOf(s);
}

inline Bytes mp3Frame(const Mp3Stream& s, bool padding = false) {
    Bytes frame(frameBytesOf(s, padding), 0);
    frame[0] = 0xFF;
    frame[1] = uint8_t(0xE0 | s.versionBits << 3 | 1u << 1 | 1u);  // Layer III, no CRC
    frame[2] = uint8_t(s.bitrateIndex << 4 | s.rateIndex << 2 | (padding ? 2 : 0));
    frame[3] = uint8_t(s.mono ? 0xC0 : 0x00);
    return frame;
}

// frames audio frames; every third one padded, as a CBR encoder does.
inline Bytes mp3Frames(const Mp3Stream& s, size_t frames) {
    Bytes out;
    for (size_t i = 0; i < frames; ++i) append(out, mp3Frame(s, i % 3 == 2));
    return out;
}

// A Xing ("Xing") or Info ("Info") frame; frameCount < 0 leaves the frame-count flag off.
inline Bytes xingFrame(const Mp3Stream& s, const char* tag, long frameCount) {
    Bytes frame = mp3Frame(s);
    const size_t side = s.versionBits == 3 ? (s.mono ? 17 : 32) : (s.mono ? 9 : 17);
    uint8_t* p = frame.data() + 4 + side;
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(tag[i]);
    p[7] = frameCount >= 0 ? 1 : 0;
    if (frameCount >= 0) {
        const uint32_t n = uint32_t(frameCount);
        p[8] = uint8_t(n >> 24); p[9] = uint8_t(n >> 16); p[10] = uint8_t(n >> 8); p[11] = uint8_t(n);
    }
    return frame;
}

// An ID3v2.4 tag with bodyBytes of (zero) frame data; footer adds the 10-byte footer.
inline Bytes id3v2Tag(uint32_t bodyBytes, bool footer = false) {
    Bytes tag = {'I', 'D', '3', 4, 0, uint8_t(footer ? 0x10 : 0),
                 uint8_t(bodyBytes >> 21 & 0x7F), uint8_t(bodyBytes >> 14 & 0x7F),
                 uint8_t(bodyBytes >> 7 & 0x7F), uint8_t(bodyBytes & 0x7F)};
    tag.resize(tag.size() + bodyBytes, 0);
    if (footer) append(tag, {'3', 'D', 'I', 4, 0, 0x10, tag[6], tag[7], tag[8], tag[9]});
    return tag;
}

inline void putLe(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A PCM WAV of frames sample frames of silence. declaredData overrides the data chunk's
// size field (streaming writers put 0xFFFFFFFF there); extraChunk goes before "fmt ".
inline Bytes wavFile(unsigned rate, unsigned channels, unsigned bits, size_t frames,
                     const Bytes& extraChunk = {}, int64_t declaredData = -1) {
    const uint32_t blockAlign = channels * bits / 8;
    const uint32_t dataBytes = uint32_t(frames * blockAlign);
    Bytes b = {'R', 'I', 'F', 'F'};
    putLe(b, uint32_t(4 + extraChunk.size() + 24 + 8 + dataBytes), 4);
    append(b, {'W', 'A', 'V', 'E'});
    append(b, extraChunk);
    append(b, {'f', 'm', 't', ' '});
    putLe(b, 16, 4);
    putLe(b, 1, 2);  // PCM
    putLe(b, channels, 2);
    putLe(b, rate, 4);
    putLe(b, rate * blockAlign, 4);
    putLe(b, blockAlign, 2);
    putLe(b, bits, 2);
    append(b, {'d', 'a', 't', 'a'});
    putLe(b, declaredData >= 0 ? uint32_t(declaredData) : dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

inline double wavSeconds(unsigned rate, size_t frames) { return double(frames) / rate; }

}  // namespace audiotest
