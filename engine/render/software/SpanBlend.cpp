#include "engine/render/software/SpanBlend.h"

#include <cstring>

namespace engine {

namespace {

// A pixel is handled as one 32-bit word (bytes R, G, B, A in memory order) split into two
// words of two 16-bit lanes each: red and blue, green and alpha. Every lane keeps a byte
// times a byte without spilling into its neighbour, so one multiply serves two channels
// and the loops vectorise over pixels.
constexpr uint32_t kLanes = 0x00FF00FFu;

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// div255 on both lanes of a word whose lanes hold at most 255 * 255.
inline uint32_t div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Lanes above 255 (possible only for a premultiplied source brighter than its alpha) are
// held at 255.
inline uint32_t saturateLanes(uint32_t x) {
    const uint32_t over = (x >> 8) & 0x00010001u;
    return (x | (over * 255)) & kLanes;
}

template <bool kPremultiplied, bool kTinted>
[[gnu::always_inline]] inline void blendPixels(uint8_t* __restrict dst, const uint8_t* __restrict src, int count, const SpanTint& tint) {
    const uint32_t fr = tint.r, fg = tint.g, fb = tint.b, fa = tint.a;
    for (int i = 0; i < count; ++i) {
        const uint32_t p = load(src + size_t(i) * 4);
        uint32_t rb = p & kLanes, ga = (p >> 8) & kLanes;
        if (!kPremultiplied) {
            const uint32_t a = p >> 24;
            rb = div255Lanes(rb * a);
            ga = (div255Lanes((ga & 0xFFu) * a)) | (a << 16);
        }
        if (kTinted) {
            rb = (((rb & 0xFFu) * fr + 128) >> 8) | ((((rb >> 16) * fb + 128) >> 8) << 16);
            ga = (((ga & 0xFFu) * fg + 128) >> 8) | ((((ga >> 16) * fa + 128) >> 8) << 16);
        }
        const uint32_t keep = 255 - (ga >> 16);
        const uint32_t d = load(dst + size_t(i) * 4);
        rb = saturateLanes(rb + div255Lanes((d & kLanes) * keep));
        ga = saturateLanes(ga + div255Lanes(((d >> 8) & kLanes) * keep));
        store(dst + size_t(i) * 4, rb | (ga << 8));
    }
}

// Pictures are mostly opaque inside and clear around: blocks of pixels that are all opaque
// (untinted: a copy) or all clear (nothing to do) skip the arithmetic.
constexpr int kBlock = 16;

// Always inlined, so that each build of blendSpan (see TUNELORE_SPAN_KERNEL) carries its own.
template <bool kPremultiplied, bool kTinted>
[[gnu::always_inline]] inline void blendKernel(uint8_t* __restrict dst, const uint8_t* __restrict src, int count, const SpanTint& tint) {
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        const uint8_t* s = src + size_t(i) * 4;
        uint8_t* d = dst + size_t(i) * 4;
        uint32_t all = 0xFF000000u, any = 0;
        for (int k = 0; k < kBlock; ++k) {
            const uint32_t p = load(s + size_t(k) * 4);
            all &= p;
            any |= p;
        }
        if ((any >> 24) == 0 && (kPremultiplied ? any == 0 : true)) continue;
        if (!kTinted && (all >> 24) == 255) {
            std::memcpy(d, s, size_t(kBlock) * 4);
            continue;
        }
        blendPixels<kPremultiplied, kTinted>(d, s, kBlock, tint);
    }
    blendPixels<kPremultiplied, kTinted>(dst + size_t(i) * 4, src + size_t(i) * 4, count - i, tint);
}

}  // namespace

SpanTint makeSpanTint(const Color4B& color) {
    SpanTint t;
    const uint32_t a = color.a;
    // round(channel * alpha * 256 / 255^2) and round(alpha * 256 / 255)
    t.r = uint16_t((uint32_t(color.r) * a * 256 + 32512) / 65025);
    t.g = uint16_t((uint32_t(color.g) * a * 256 + 32512) / 65025);
    t.b = uint16_t((uint32_t(color.b) * a * 256 + 32512) / 65025);
    t.a = uint16_t((a * 256 + 127) / 255);
    return t;
}

TUNELORE_SPAN_KERNEL void blendSpan(uint8_t* dst, const uint8_t* src, int count, bool premultiplied, const SpanTint& tint) {
    if (count <= 0) return;
    const bool tinted = !tint.identity();
    if (premultiplied)
        tinted ? blendKernel<true, true>(dst, src, count, tint) : blendKernel<true, false>(dst, src, count, tint);
    else
        tinted ? blendKernel<false, true>(dst, src, count, tint) : blendKernel<false, false>(dst, src, count, tint);
}

TUNELORE_SPAN_KERNEL void fillSpan(uint8_t* __restrict dst, int count, const Color4B& color) {
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t rb = div255(uint32_t(color.r) * a) | (div255(uint32_t(color.b) * a) << 16);
    const uint32_t ga = div255(uint32_t(color.g) * a) | (a << 16);
    for (int i = 0; i < count; ++i) {
        const uint32_t d = load(dst + size_t(i) * 4);
        const uint32_t outRb = rb + div255Lanes((d & kLanes) * keep);
        const uint32_t outGa = ga + div255Lanes(((d >> 8) & kLanes) * keep);
        store(dst + size_t(i) * 4, outRb | (outGa << 8));
    }
}

}  // namespace engine
