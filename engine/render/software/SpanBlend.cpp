#include "engine/render/software/SpanBlend.h"

#include <algorithm>

namespace engine {

namespace {

// One kernel per source kind: straight sources are premultiplied on the way; untinted
// sources skip the tint multiply. Every channel goes through the same expression, so the
// compiler vectorises the loop over bytes.
template <bool kPremultiplied, bool kTinted>
void blendKernel(uint8_t* __restrict dst, const uint8_t* __restrict src, int count, const SpanTint& tint) {
    const uint32_t f[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int i = 0; i < count; ++i) {
        const uint8_t* s = src + size_t(i) * 4;
        uint8_t* d = dst + size_t(i) * 4;
        const uint32_t texelAlpha = s[3];
        const uint32_t alpha = kTinted ? (texelAlpha * f[3] + 128) >> 8 : texelAlpha;
        const uint32_t keep = 255 - alpha;
        for (int c = 0; c < 3; ++c) {
            uint32_t v = kPremultiplied ? uint32_t(s[c]) : div255(uint32_t(s[c]) * texelAlpha);
            if (kTinted) v = (v * f[c] + 128) >> 8;
            d[c] = uint8_t(std::min<uint32_t>(255, v + div255(uint32_t(d[c]) * keep)));
        }
        d[3] = 255;
    }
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

void blendSpan(uint8_t* dst, const uint8_t* src, int count, bool premultiplied, const SpanTint& tint) {
    if (count <= 0) return;
    const bool tinted = !tint.identity();
    if (premultiplied)
        tinted ? blendKernel<true, true>(dst, src, count, tint) : blendKernel<true, false>(dst, src, count, tint);
    else
        tinted ? blendKernel<false, true>(dst, src, count, tint) : blendKernel<false, false>(dst, src, count, tint);
}

void fillSpan(uint8_t* __restrict dst, int count, const Color4B& color) {
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t s[3] = {div255(uint32_t(color.r) * a), div255(uint32_t(color.g) * a), div255(uint32_t(color.b) * a)};
    for (int i = 0; i < count; ++i) {
        uint8_t* d = dst + size_t(i) * 4;
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::min<uint32_t>(255, s[c] + div255(uint32_t(d[c]) * keep)));
        d[3] = 255;
    }
}

}  // namespace engine
