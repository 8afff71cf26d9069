#include "engine/render/software/SpanSample.h"

#include <algorithm>
#include <cstring>

#include "engine/render/software/SpanBlend.h"
#include "engine/texture/Texture2D.h"

namespace engine {

namespace {

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A texel as four premultiplied channels.
inline void premultipliedTexel(const uint8_t* p, bool premultiplied, uint32_t out[4]) {
    const uint32_t a = p[3];
    if (premultiplied) {
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
    } else {
        out[0] = div255(p[0] * a), out[1] = div255(p[1] * a), out[2] = div255(p[2] * a);
    }
    out[3] = a;
}

}  // namespace

void nearestColumns(const TexelMap& map, int first, int count, int textureWidth, int32_t* columns) {
    for (int i = 0; i < count; ++i) {
        const float cx = float(first + i) + 0.5f;
        const Vec2 local = map.local(cx, 0.5f);
        columns[i] = std::clamp(floorToInt(map.u(local)), 0, textureWidth - 1);
    }
}

int nearestRow(const TexelMap& map, float cy, int textureHeight) {
    return std::clamp(floorToInt(map.v(map.local(0.5f, cy))), 0, textureHeight - 1);
}

void gatherRow(const Texture2D& texture, int row, const int32_t* columns, int count, uint32_t* out) {
    const uint8_t* texels = texture.getPixels().data() + size_t(row) * size_t(texture.getPixelsWide()) * 4;
    for (int i = 0; i < count; ++i) out[i] = load(texels + size_t(columns[i]) * 4);
}

bool consecutive(const int32_t* columns, int count) {
    for (int i = 1; i < count; ++i)
        if (columns[i] != columns[0] + i) return false;
    return true;
}

void sampleNearest(const Texture2D& texture, const TexelMap& map, int first, int count, float cy, uint32_t* out) {
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    const uint8_t* pixels = texture.getPixels().data();
    for (int i = 0; i < count; ++i) {
        const Vec2 local = map.local(float(first + i) + 0.5f, cy);
        const int x = std::clamp(floorToInt(map.u(local)), 0, w - 1);
        const int y = std::clamp(floorToInt(map.v(local)), 0, h - 1);
        out[i] = load(pixels + (size_t(y) * size_t(w) + size_t(x)) * 4);
    }
}

void sampleBilinear(const Texture2D& texture, const TexelMap& map, int first, int count, float cy, uint32_t* out) {
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    const uint8_t* pixels = texture.getPixels().data();
    const bool premultiplied = texture.hasPremultipliedAlpha();
    for (int i = 0; i < count; ++i) {
        const Vec2 local = map.local(float(first + i) + 0.5f, cy);
        // Between texel centres: the texel left of (above) the sample and the next one's weight.
        const float fx = map.u(local) - 0.5f, fy = map.v(local) - 0.5f;
        const int x = floorToInt(fx), y = floorToInt(fy);
        const uint32_t wx = uint32_t((fx - float(x)) * 256.0f + 0.5f), wy = uint32_t((fy - float(y)) * 256.0f + 0.5f);
        const size_t x0 = size_t(std::clamp(x, 0, w - 1)), x1 = size_t(std::clamp(x + 1, 0, w - 1));
        const size_t y0 = size_t(std::clamp(y, 0, h - 1)) * size_t(w);
        const size_t y1 = size_t(std::clamp(y + 1, 0, h - 1)) * size_t(w);
        uint32_t p00[4], p10[4], p01[4], p11[4];
        premultipliedTexel(pixels + (y0 + x0) * 4, premultiplied, p00);
        premultipliedTexel(pixels + (y0 + x1) * 4, premultiplied, p10);
        premultipliedTexel(pixels + (y1 + x0) * 4, premultiplied, p01);
        premultipliedTexel(pixels + (y1 + x1) * 4, premultiplied, p11);
        uint8_t px[4];
        for (int k = 0; k < 4; ++k) {
            const uint32_t top = p00[k] * (256 - wx) + p10[k] * wx;
            const uint32_t bottom = p01[k] * (256 - wx) + p11[k] * wx;
            px[k] = uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
        }
        std::memcpy(out + i, px, 4);
    }
}

}  // namespace engine
