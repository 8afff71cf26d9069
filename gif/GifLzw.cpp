#include "gif/GifLzw.h"

#include <cstring>

namespace gif_lzw {

namespace {

constexpr uint32_t kTableSize = 4096;  // codes of up to 12 bits
constexpr uint32_t kMaxWidth = 12;

// Copies len bytes from out + src to out + dst (src < dst), front to back, so that a string
// that overlaps its own copy repeats as LZ strings do. May write up to 7 bytes past
// dst + len (the caller's slack).
inline void copyForward(uint8_t* out, size_t dst, size_t src, size_t len) {
    const size_t distance = dst - src;
    if (distance >= 8) {
        // Eight bytes at a time: the ranges of one step never overlap.
        for (size_t i = 0; i < len; i += 8) std::memcpy(out + dst + i, out + src + i, 8);
        return;
    }
    for (size_t i = 0; i < len; ++i) out[dst + i] = out[src + i];
}

}  // namespace

Decoded decode(int minCodeSize, const uint8_t* data, size_t size, uint8_t* out, size_t capacity) {
    if (minCodeSize < 0 || minCodeSize > 8 || (!data && size > 0) || (!out && capacity > 0))
        return {Result::Corrupt, 0};

    // Where each code's string was last written and its length. Codes below `clear` are
    // the colours themselves and need no entry.
    uint32_t offset[kTableSize];
    uint16_t length[kTableSize];

    const uint32_t clear = 1u << minCodeSize;
    const uint32_t endCode = clear + 1;
    uint32_t width = uint32_t(minCodeSize) + 1;
    uint32_t maxCode = 1u << width;
    // giflib's count of codes read since the last clear, offset by clear + 2; the width
    // grows when it passes maxCode. Kept in giflib's terms so that the growth points match.
    uint32_t running = clear + 2;
    uint32_t next = clear + 2;  // the first undefined table entry
    bool havePrev = false;
    size_t prevPos = 0, prevLen = 0;

    uint64_t bits = 0;
    uint32_t bitCount = 0;
    const uint8_t* p = data;
    const uint8_t* const dataEnd = data + size;

    size_t pos = 0;
    while (pos < capacity) {
        if (bitCount < width) {
            if (dataEnd - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, 8);
                bits |= word << bitCount;
                p += (63 - bitCount) >> 3;
                bitCount |= 56;
            } else {
                while (bitCount <= 56 && p < dataEnd) {
                    bits |= uint64_t(*p++) << bitCount;
                    bitCount += 8;
                }
                if (bitCount < width) return {Result::OutOfData, pos};
            }
        }
        const uint32_t code = uint32_t(bits) & ((1u << width) - 1);
        bits >>= width;
        bitCount -= width;
        if (running < kTableSize + 1 && ++running > maxCode && width < kMaxWidth) {
            maxCode <<= 1;
            ++width;
        }

        if (code == clear) {
            width = uint32_t(minCodeSize) + 1;
            maxCode = 1u << width;
            running = clear + 2;
            next = clear + 2;
            havePrev = false;
            continue;
        }
        if (code == endCode) return {Result::EndCode, pos};

        const size_t room = capacity - pos;
        size_t len;
        if (code < clear) {
            out[pos] = uint8_t(code);
            len = 1;
        } else if (code < next) {
            len = length[code];
            copyForward(out, pos, offset[code], len < room ? len : room);
        } else if (code == next && havePrev) {
            // The entry being defined by this very code: the previous string and its own
            // first byte.
            len = prevLen + 1;
            copyForward(out, pos, prevPos, len < room ? len : room);
        } else {
            return {Result::Corrupt, pos};
        }
        if (len >= room) return {Result::Complete, capacity};

        // The new entry is the previous string followed by this one's first byte, which is
        // exactly what the output holds from prevPos on.
        if (havePrev && next < kTableSize) {
            offset[next] = uint32_t(prevPos);
            length[next] = uint16_t(prevLen + 1);
            ++next;
        }
        havePrev = true;
        prevPos = pos;
        prevLen = len;
        pos += len;
    }
    return {Result::Complete, pos};
}

}  // namespace gif_lzw
