/*
 * Builds a ready decoder from encoded bytes or from a described File, and reads canvas pixels back
 * as Rgba values that tests can compare and print.
 */
#pragma once
// Helpers of the GIF tests: decoders over encoded fixtures and pixel reads.
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "gif/Bitmap.h"
#include "gif/GIFMovieData.h"
#include "tests/gif/GifEncode.h"

namespace giftest {

inline std::unique_ptr<GIFMovieData> decode(const std::vector<uint8_t>& bytes) {
    auto movie = std::make_unique<GIFMovieData>();
    // Data the decoder refuses gives null, so a test asserts on the pointer before using it.
    if (!movie->initWithData(bytes.data(), long(bytes.size()))) return nullptr;
    return movie;
}

inline std::unique_ptr<GIFMovieData> decode(const File& file) { return decode(encode(file)); }

inline Rgba pixel(const Bitmap* bitmap, int x, int y) {
    uint8_t bytes[4];
    std::memcpy(bytes, bitmap->getAddr(x, y), 4);
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace giftest

inline bool operator==(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    // Without the casts, byte channels would stream as characters.
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
