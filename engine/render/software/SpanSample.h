#pragma once
// Reading a texture for one row of screen pixels.
//
// TexelMap is how a command's pixel centres land in its texture: through the inverse of the
// command's transform into the quad's own space (0, 0)-(w, h), then onto the source
// rectangle, rows from the top. It is evaluated in single-precision floating point in one
// fixed order, so a pixel lands on the same texel however the row reaching it was set up
// (a centre exactly on a texel edge included). Texels outside the texture repeat its edge.
#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

struct TexelMap {
    AffineTransform inverse;
    float w = 0, h = 0;
    Rect source;

    Vec2 local(float cx, float cy) const { return inverse.apply(Vec2(cx, cy)); }
    float u(const Vec2& local) const { return source.origin.x + local.x / w * source.size.width; }
    float v(const Vec2& local) const { return source.origin.y + (1.0f - local.y / h) * source.size.height; }
    // Unturned (maybe scaled or mirrored): texture columns depend on screen x only, rows on y.
    bool upright() const { return inverse.b == 0 && inverse.c == 0; }
};

// floor() for the values texture coordinates take, in a form the compiler vectorises.
inline int floorToInt(float f) {
    const int i = int(f);
    return i - int(float(i) > f);
}

// Upright maps: the texture column of each pixel centre x = first + i + 0.5, clamped.
void nearestColumns(const TexelMap& map, int first, int count, int textureWidth, int32_t* columns);
// Upright maps: the texture row of the pixel centre y = cy, clamped.
int nearestRow(const TexelMap& map, float cy, int textureHeight);
// Upright maps: texels[columns[i]] of one texture row into `out`.
void gatherRow(const Texture2D& texture, int row, const int32_t* columns, int count, uint32_t* out);
// True when columns run one by one (the row can be read straight from the texture).
bool consecutive(const int32_t* columns, int count);

// Any map: the nearest texel of each pixel centre (first + i + 0.5, cy), as stored;
// `texels` (count entries) is scratch.
void sampleNearest(const Texture2D& texture, const TexelMap& map, int first, int count, float cy, int32_t* texels,
                   uint32_t* out);
// Filtered sampling steps texture coordinates along the row in 32.32 fixed point (the
// result is continuous in them, so a centre on a texel edge needs no exact treatment).
struct SpanCoords {
    static constexpr int kShift = 32;
    int64_t u = 0, v = 0;    // the first pixel's centre
    int64_t du = 0, dv = 0;  // per pixel to the right
};
// The coordinates of the pixel centres (first + i + 0.5, cy).
SpanCoords spanCoords(const TexelMap& map, int first, float cy);
// Bilinear samples between the four nearest texel centres of a premultiplied w x h texture.
void sampleBilinear(const uint8_t* texels, int w, int h, SpanCoords coords, int count, uint32_t* out);

// Upright filtered pictures: for each pixel centre x = first + i + 0.5, the texture columns
// left and right of it (clamped) and the right one's weight (0..256), found once for all rows.
struct FilterColumn {
    int32_t left, right;
    uint32_t weight;
};
void filterColumns(const TexelMap& map, int first, int count, int textureWidth, FilterColumn* columns);
// One row of an upright filtered picture at texture row coordinate v (32.32): the two texel
// rows mixed once over the columns the span reads (into `mixed`, at least w + count
// texels), then each pixel mixed from its two columns.
void sampleBilinearUpright(const uint8_t* texels, int w, int h, int64_t v, const FilterColumn* columns, int count,
                           uint32_t* mixed, uint32_t* out);

}  // namespace engine
