// MP3 length: skip ID3v2 tags, find the first Layer III frame header, then either take the
// frame count of a Xing/Info frame or walk the frame headers to the end of the stream.
// Every frame of one stream shares the MPEG version and sample rate; the walk stops at the
// first header that is invalid, differs in those, or runs past the end of the bytes (a
// truncated last frame is not counted), so trailing tags and garbage add nothing.
#include <cstdint>

#include "engine/audio/ClipProbeFormats.h"

namespace engine {
namespace clipprobe {

namespace {

enum class MpegVersion { V1, V2, V25 };

struct FrameHeader {
    MpegVersion version = MpegVersion::V1;
    unsigned sampleRate = 0;
    unsigned samplesPerFrame = 0;
    size_t frameBytes = 0;
    bool mono = false;
};

// Layer III bitrates in kbit/s by index 1..14 (0 is free format, 15 is invalid).
const unsigned kBitrateV1[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
const unsigned kBitrateV2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
const unsigned kSampleRateV1[3] = {44100, 48000, 32000};
const unsigned kSampleRateV2[3] = {22050, 24000, 16000};
const unsigned kSampleRateV25[3] = {11025, 12000, 8000};

// Parses the 4 header bytes at p. False for anything but a Layer III header whose frame
// length can be computed (free-format streams are not measured).
bool parseHeader(const uint8_t* p, FrameHeader* h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const unsigned versionBits = (p[1] >> 3) & 3u;
    const unsigned layerBits = (p[1] >> 1) & 3u;
    const unsigned bitrateIndex = p[2] >> 4;
    const unsigned rateIndex = (p[2] >> 2) & 3u;
    const unsigned padding = (p[2] >> 1) & 1u;
    const unsigned channelMode = p[3] >> 6;
    const unsigned emphasis = p[3] & 3u;
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3 || emphasis == 2) {
        return false;
    }
    h->mono = channelMode == 3;
    if (versionBits == 3) {
        h->version = MpegVersion::V1;
        h->sampleRate = kSampleRateV1[rateIndex];
        h->samplesPerFrame = 1152;
        h->frameBytes = 144000u * kBitrateV1[bitrateIndex] / h->sampleRate + padding;
    } else {
        h->version = versionBits == 2 ? MpegVersion::V2 : MpegVersion::V25;
        h->sampleRate = versionBits == 2 ? kSampleRateV2[rateIndex] : kSampleRateV25[rateIndex];
        h->samplesPerFrame = 576;
        h->frameBytes = 72000u * kBitrateV2[bitrateIndex] / h->sampleRate + padding;
    }
    return true;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.sampleRate == b.sampleRate;
}

// Returns the offset just past any ID3v2 tags at the start (0 when there are none).
size_t skipId3v2(const uint8_t* data, size_t size) {
    size_t pos = 0;
    while (size - pos >= 10 && data[pos] == 'I' && data[pos + 1] == 'D' && data[pos + 2] == '3') {
        const uint8_t* t = data + pos;
        if (t[3] == 0xFF || t[4] == 0xFF || ((t[6] | t[7] | t[8] | t[9]) & 0x80) != 0) break;
        // The tag size is "synchsafe": 7 bits a byte, and excludes the 10-byte header and
        // the optional 10-byte footer.
        const uint64_t body = uint64_t(t[6]) << 21 | uint64_t(t[7]) << 14 | uint64_t(t[8]) << 7 | t[9];
        const uint64_t total = 10 + body + ((t[5] & 0x10) ? 10 : 0);
        if (total >= size - pos) return size;
        pos += size_t(total);
    }
    return pos;
}

// True when a whole frame starts at pos. A frame found by scanning past junk must also be
// confirmed by what follows it (the next frame header of the same stream, or the exact end
// of the bytes), which keeps stray 0xFF bytes in the junk from passing as a frame; a frame
// right where the audio should start needs no such proof.
bool firstFrameAt(const uint8_t* data, size_t size, size_t pos, bool scanning, FrameHeader* h) {
    if (size - pos < 4 || !parseHeader(data + pos, h)) return false;
    if (h->frameBytes > size - pos) return false;
    if (!scanning) return true;
    const size_t next = pos + h->frameBytes;
    if (next == size) return true;
    FrameHeader following;
    return size - next >= 4 && parseHeader(data + next, &following) && sameStream(*h, following);
}

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Reads the frame count of a Xing ("Xing" for VBR, "Info" for CBR) frame. The tag sits
// right after the side information, whose size depends on version and channels.
bool xingFrameCount(const uint8_t* frame, const FrameHeader& h, bool* isXing, uint32_t* frames) {
    const size_t sideInfo = h.version == MpegVersion::V1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    const size_t at = 4 + sideInfo;
    *isXing = false;
    if (h.frameBytes < at + 8) return false;
    const uint8_t* tag = frame + at;
    const bool xing = tag[0] == 'X' && tag[1] == 'i' && tag[2] == 'n' && tag[3] == 'g';
    const bool info = tag[0] == 'I' && tag[1] == 'n' && tag[2] == 'f' && tag[3] == 'o';
    if (!xing && !info) return false;
    *isXing = true;
    const uint32_t flags = be32(tag + 4);
    if ((flags & 1u) == 0 || h.frameBytes < at + 12) return false;
    *frames = be32(tag + 8);
    return true;
}

}  // namespace

bool mp3Seconds(const uint8_t* data, size_t size, double* seconds) {
    const size_t audioStart = skipId3v2(data, size);
    size_t pos = audioStart;
    FrameHeader first;
    while (pos < size && !firstFrameAt(data, size, pos, pos != audioStart, &first)) ++pos;
    if (pos >= size) return false;

    bool isXing = false;
    uint32_t xingFrames = 0;
    if (xingFrameCount(data + pos, first, &isXing, &xingFrames)) {
        *seconds = double(xingFrames) * first.samplesPerFrame / first.sampleRate;
        return true;
    }
    // A Xing/Info frame without a count carries no audio itself: start the walk after it.
    if (isXing) pos += first.frameBytes;

    uint64_t samples = 0;
    FrameHeader h;
    while (size - pos >= 4 && parseHeader(data + pos, &h) && sameStream(first, h) &&
           h.frameBytes <= size - pos) {
        samples += h.samplesPerFrame;
        pos += h.frameBytes;
    }
    *seconds = double(samples) / first.sampleRate;
    return true;
}

}  // namespace clipprobe
}  // namespace engine
