#pragma once
// Source-over blending of one row of pixels onto the frame, in 8-bit integers. The frame is
// opaque RGBA8 (its alpha stays 255); sources are RGBA8 with straight or premultiplied alpha,
// tinted by a command's colour and opacity. The loops are plain integer arithmetic on
// 32-bit pixel words, so that the compiler turns them into SIMD code; no intrinsics.
#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

// The row loops are compiled twice on x86-64: for any processor and for those with AVX2
// (eight 32-bit lanes and a 32-bit lane multiply), the one to run chosen when the library
// loads. Elsewhere they are compiled once.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TUNELORE_SPAN_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define TUNELORE_SPAN_KERNEL
#endif

// A command's colour as blend factors, each 0..256 (256 leaves a channel as it is): the
// colour channels already carry the opacity, as premultiplied colour does.
struct SpanTint {
    uint16_t r = 256, g = 256, b = 256, a = 256;
    bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};
SpanTint makeSpanTint(const Color4B& color);

// x / 255 rounded to nearest, exact for 0 <= x <= 65535.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Blends `count` source pixels over `dst` (both RGBA8, 4 bytes a pixel).
void blendSpan(uint8_t* dst, const uint8_t* src, int count, bool premultiplied, const SpanTint& tint);
// Blends one colour (straight alpha, as a solid quad's) over `count` pixels of `dst`.
void fillSpan(uint8_t* dst, int count, const Color4B& color);

}  // namespace engine
