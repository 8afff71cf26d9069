#pragma once
// AffineTransform: a 2D affine map, x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise rotation by `degrees`, as screen rotations of nodes are given.
    static AffineTransform rotation(float degrees) {
        const float r = -degrees * float(M_PI) / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o)(p) == this(o(p))
    AffineTransform operator*(const AffineTransform& o) const {
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Axis-aligned bounds of a rectangle mapped by this transform.
    Rect applyToRect(const Rect& r) const {
        const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                           apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::fmin(minX, q.x);
            maxX = std::fmax(maxX, q.x);
            minY = std::fmin(minY, q.y);
            maxY = std::fmax(maxY, q.y);
        }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
};

}  // namespace engine
