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

// Any map: the nearest texel of each pixel centre (first + i + 0.5, cy), as stored.
void sampleNearest(const Texture2D& texture, const TexelMap& map, int first, int count, float cy, uint32_t* out);
// Any map: bilinear samples between the four nearest texel centres, premultiplied.
void sampleBilinear(const Texture2D& texture, const TexelMap& map, int first, int count, float cy, uint32_t* out);

}  // namespace engine
