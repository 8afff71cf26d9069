/*
 * Turns one row of screen pixels into texel words, along two routes. Unfiltered reads evaluate the
 * map in floating point for each pixel and clamp to the edge texel; filtered reads step the
 * fixed-point coordinates from spanCoords and mix neighbouring texels with 8-bit weights. For
 * upright maps the column work stands apart (nearestColumns, filterColumns), so its result can
 * serve row after row in gatherRow and sampleBilinearUpright. The caller supplies the output and
 * scratch buffers, and nothing is kept between calls.
 */
#include "engine/render/software/SpanSample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/software/SpanBlend.h"
#include "engine/texture/Texture2D.h"

namespace engine {

namespace {

inline uint32_t load(const uint8_t* p) {
    // Copied with memcpy because a pointer cast would break the aliasing and alignment rules;
    // compilers reduce it to one load.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

TUNELORE_SPAN_KERNEL void nearestColumns(const TexelMap& map, int first, int count, int textureWidth, int32_t* columns) {
    for (int i = 0; i < count; ++i) {
        const float cx = float(first + i) + 0.5f;
        // The y of 0.5 is arbitrary: an upright map has inverse.c == 0, so y adds nothing to
        // local.x.
        const Vec2 local = map.local(cx, 0.5f);
        columns[i] = std::clamp(floorToInt(map.u(local)), 0, textureWidth - 1);
    }
}

int nearestRow(const TexelMap& map, float cy, int textureHeight) {
    // Quad space has y going up while rows count from the top, and map.v does the flip. With a
    // 10-texel source at 0 and h = 10, local y 9.5 gives row 0 and 0.5 gives row 9.
    return std::clamp(floorToInt(map.v(map.local(0.5f, cy))), 0, textureHeight - 1);
}

TUNELORE_SPAN_KERNEL void gatherRow(const Texture2D& texture, int row, const int32_t* columns, int count, uint32_t* out) {
    // Neither row nor columns are clamped here: they must already be in range, as nearestRow and
    // nearestColumns leave them.
    const uint8_t* texels = texture.getPixels().data() + size_t(row) * size_t(texture.getPixelsWide()) * 4;
    for (int i = 0; i < count; ++i) out[i] = load(texels + size_t(columns[i]) * 4);
}

bool consecutive(const int32_t* columns, int count) {
    // Clamped repeats (0, 0, 1) and mirrored runs (5, 4, 3) fail the test; a span of one pixel or
    // none passes.
    for (int i = 1; i < count; ++i)
        if (columns[i] != columns[0] + i) return false;
    return true;
}

TUNELORE_SPAN_KERNEL void sampleNearest(const Texture2D& texture, const TexelMap& map, int first, int count, float cy,
                                         int32_t* texels, uint32_t* out) {
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    // Where each pixel lands first (floating point, vectorised), then the texels.
    for (int i = 0; i < count; ++i) {
        const Vec2 local = map.local(float(first + i) + 0.5f, cy);
        const int x = std::clamp(floorToInt(map.u(local)), 0, w - 1);
        const int y = std::clamp(floorToInt(map.v(local)), 0, h - 1);
        // The index counts texels; the step to bytes is made in size_t in the second loop.
        texels[i] = y * w + x;
    }
    const uint8_t* pixels = texture.getPixels().data();
    for (int i = 0; i < count; ++i) out[i] = load(pixels + size_t(texels[i]) * 4);
}

SpanCoords spanCoords(const TexelMap& map, int first, float cy) {
    constexpr double kOne = double(int64_t(1) << SpanCoords::kShift);
    const AffineTransform& m = map.inverse;
    const double cx = double(first) + 0.5;
    const double su = double(map.source.size.width) / map.w, sv = double(map.source.size.height) / map.h;
    const double lx = double(m.a) * cx + double(m.c) * cy + m.tx;
    const double ly = double(m.b) * cx + double(m.d) * cy + m.ty;
    SpanCoords c;
    c.u = std::llround((map.source.origin.x + lx * su) * kOne);
    // Same flip as TexelMap::v, which is why dv below carries a minus sign. For a quad drawn at
    // twice its source size, m.a is 0.5 and su is 1, so du is half a texel, 1 << 31.
    c.v = std::llround((map.source.origin.y + map.source.size.height - ly * sv) * kOne);
    c.du = std::llround(double(m.a) * su * kOne);
    c.dv = std::llround(-double(m.b) * sv * kOne);
    return c;
}

namespace {
// p + (q - p) * f / 256 on all four channels at once, two at a time in 16-bit lanes.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t f) {
    // The largest lane is 255 * 256 + 128 = 65408, which fits 16 bits, so no carry reaches the
    // neighbour. With f = 0 the result is exactly p.
    const uint32_t g = 256 - f;
    const uint32_t rb = (((p & 0x00FF00FFu) * g + (q & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((p >> 8) & 0x00FF00FFu) * g + ((q >> 8) & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}
}  // namespace

TUNELORE_SPAN_KERNEL void sampleBilinear(const uint8_t* texels, int w, int h, SpanCoords c, int count, uint32_t* out) {
    constexpr int kShift = SpanCoords::kShift;
    // Between texel centres: the texel left of (above) the sample and the next one's weight.
    c.u -= int64_t(1) << (kShift - 1);
    c.v -= int64_t(1) << (kShift - 1);
    for (int i = 0; i < count; ++i, c.u += c.du, c.v += c.dv) {
        // The shift rounds down for negative coordinates too. A sample at u = 0.25 becomes -0.25:
        // x is -1 and fx 192, and both columns clamp to 0, which repeats the edge texel.
        const int x = int(c.u >> kShift), y = int(c.v >> kShift);
        const uint32_t fx = uint32_t(c.u >> (kShift - 8)) & 255, fy = uint32_t(c.v >> (kShift - 8)) & 255;
        const size_t x0 = size_t(std::clamp(x, 0, w - 1)) * 4, x1 = size_t(std::clamp(x + 1, 0, w - 1)) * 4;
        const uint8_t* row0 = texels + size_t(std::clamp(y, 0, h - 1)) * size_t(w) * 4;
        const uint8_t* row1 = texels + size_t(std::clamp(y + 1, 0, h - 1)) * size_t(w) * 4;
        // Across first, then down; sampleBilinearUpright mixes in the other order, so rounding can
        // differ slightly between the two.
        out[i] = mix(mix(load(row0 + x0), load(row0 + x1), fx), mix(load(row1 + x0), load(row1 + x1), fx), fy);
    }
}

void filterColumns(const TexelMap& map, int first, int count, int textureWidth, FilterColumn* columns) {
    constexpr int kShift = SpanCoords::kShift;
    // Only u and du are used, and for an upright map they do not depend on the row, so any cy
    // would do.
    SpanCoords c = spanCoords(map, first, 0.5f);
    c.u -= int64_t(1) << (kShift - 1);
    for (int i = 0; i < count; ++i, c.u += c.du) {
        const int x = int(c.u >> kShift);
        columns[i].left = std::clamp(x, 0, textureWidth - 1);
        columns[i].right = std::clamp(x + 1, 0, textureWidth - 1);
        columns[i].weight = uint32_t(c.u >> (kShift - 8)) & 255;
    }
}

TUNELORE_SPAN_KERNEL void sampleBilinearUpright(const uint8_t* texels, int w, int h, int64_t v, const FilterColumn* columns, int count,
                           uint32_t* mixed, uint32_t* out) {
    constexpr int kShift = SpanCoords::kShift;
    // The ends of the span are read below, so an empty one must leave here.
    if (count <= 0) return;
    v -= int64_t(1) << (kShift - 1);
    const int y = int(v >> kShift);
    const uint32_t fy = uint32_t(v >> (kShift - 8)) & 255;
    const uint8_t* row0 = texels + size_t(std::clamp(y, 0, h - 1)) * size_t(w) * 4;
    const uint8_t* row1 = texels + size_t(std::clamp(y + 1, 0, h - 1)) * size_t(w) * 4;
    // Columns run one way or the other along the span: its ends bound the ones it reads.
    const int lo = std::min(columns[0].left, columns[count - 1].left);
    const int hi = std::max(columns[0].right, columns[count - 1].right);
    // Indexed by texture column, so a magnified picture pays once per column: 100 pixels over
    // columns 10 to 14 cost five mixes.
    for (int x = lo; x <= hi; ++x) mixed[x] = mix(load(row0 + size_t(x) * 4), load(row1 + size_t(x) * 4), fy);
    // The pairs gathered first, then mixed in a loop the compiler vectorises; `out` holds the
    // left texels meanwhile, `mixed` past the span's columns the right ones.
    uint32_t* right = mixed + (hi + 1);
    // hi is at most w - 1, so the right texels end within w + count entries, and starting past hi
    // keeps them off mixed texels still to be read.
    for (int i = 0; i < count; ++i) {
        out[i] = mixed[columns[i].left];
        right[i] = mixed[columns[i].right];
    }
    for (int i = 0; i < count; ++i) out[i] = mix(out[i], right[i], columns[i].weight);
}

}  // namespace engine
