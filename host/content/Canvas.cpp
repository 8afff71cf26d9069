/*
 * Draws anti-aliased shapes and text into a float pixel buffer and converts it to bytes at the
 * end. Each shape method hands fill() a bounding box and a function that turns the distance from
 * its edge into coverage; fill() clips the box, samples the pixel centres and passes covered ones
 * to blend(). Text takes its coverage from a rasterized bitmap instead and calls blend() directly,
 * so it does its own clipping. Later calls paint over earlier ones, so the order of drawing is the
 * order of layers.
 */
#include "host/content/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"

namespace host {
namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float coverageOf(float distance) { return clamp01(0.5f - distance); }

// Signed distance to a rounded rectangle, negative inside. fabs folds the four corners into one,
// measured from the centre of the corner's arc. For a 20 x 10 box with r = 4, the centre gives qx
// = -6 and qy = -1, so the result is -1 - 4 = -5, the distance to the nearest long side.
float sdRoundRect(float px, float py, float x, float y, float w, float h, float r) {
    // A radius over half the shorter side would put the arc centres past the middle, so it is cut
    // back and the shape becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    const float cx = x + w / 2, cy = y + h / 2;
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdSegment(float px, float py, Pt a, Pt b) {
    const float bax = b.x - a.x, bay = b.y - a.y;
    const float pax = px - a.x, pay = py - a.y;
    const float len2 = bax * bax + bay * bay;
    // t is the nearest point's place along the segment. Clamping it makes points beyond an end
    // measure to that end, which gives lines their round caps. A segment of no length is treated
    // as a point.
    const float t = len2 > 0 ? clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    const float dx = pax - bax * t, dy = pay - bay * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to a simple polygon (negative inside), after the usual winding test.
float sdPolygon(float px, float py, const std::vector<Pt>& v) {
    float d = 1e30f;
    bool inside = false;
    const size_t n = v.size();
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, sdSegment(px, py, v[j], v[i]));
        // Each edge crossed by a ray going right from the point flips `inside`. Using > at both
        // ends counts a vertex shared by two edges only once where the outline passes through the
        // ray's height. It also leaves out level edges, so the division below is never by zero.
        const bool crosses = (v[i].y > py) != (v[j].y > py);
        if (crosses && px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
    }
    return inside ? -d : d;
}

}  // namespace

// The colour bytes are scaled to 0..1: 0xFF8000 gives r = 1, g = 128/255 and b = 0.
Rgba rgb(uint32_t hex, float alpha) {
    return Rgba{float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f, float(hex & 0xFF) / 255.0f,
                alpha};
}

// Does not clamp t; the gradients below do that. Colour and alpha are mixed separately, so fading
// towards Rgba{} also darkens the colour. To fade out cleanly, use the same colour with alpha 0.
Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint verticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
    // Above y0 the colour is `top`, below y1 it is `bottom`. An empty or reversed range gives
    // `top` everywhere and avoids dividing by zero.
    return [=](float, float y) { return mix(top, bottom, y1 > y0 ? clamp01((y - y0) / (y1 - y0)) : 0.0f); };
}

Paint radialGradient(Rgba inner, Rgba outer, float cx, float cy, float radius) {
    return [=](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        // A radius of zero or less gives `outer` everywhere.
        return mix(inner, outer, radius > 0 ? clamp01(d / radius) : 1.0f);
    };
}

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), px_(size_t(width_) * size_t(height_)) {}

Rgba Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
    return px_[size_t(y) * size_t(width_) + size_t(x)];
}

// Source-over blending with straight alpha. It does not check x and y, so callers must clip first.
// Opaque white at coverage 0.5 on an empty pixel gives sa = 0.5, keep = 0 and oa = 0.5, so the
// pixel stays pure white with alpha 0.5 and does not turn grey.
void Canvas::blend(int x, int y, const Rgba& c, float coverage) {
    const float sa = clamp01(c.a) * clamp01(coverage);
    // Beyond saving work, this keeps oa above zero for the divisions below.
    if (sa <= 0) return;
    Rgba& d = px_[size_t(y) * size_t(width_) + size_t(x)];
    const float keep = d.a * (1 - sa);
    const float oa = sa + keep;
    d.r = (c.r * sa + d.r * keep) / oa;
    d.g = (c.g * sa + d.g * keep) / oa;
    d.b = (c.b * sa + d.b * keep) / oa;
    d.a = oa;
}

void Canvas::fill(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& coverage,
                  const Paint& paint) {
    // Rounds outwards so that partly covered pixels are visited: a box from 2.3 to 5.2 visits
    // pixels 2 to 5. A box wholly off the canvas leaves an empty range.
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(width_, int(std::ceil(x1))), iy1 = std::min(height_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float cov = coverage(fx, fy);
            // The paint is asked only where something is covered, at the same pixel centre as the
            // coverage.
            if (cov > 0) blend(x, y, paint(fx, fy), cov);
        }
    }
}

void Canvas::fillAll(const Paint& paint) {
    fill(0, 0, float(width_), float(height_), [](float, float) { return 1.0f; }, paint);
}

void Canvas::fillCircle(float cx, float cy, float r, const Paint& paint) {
    // The box is a pixel larger on each side because the soft edge reaches half a pixel past the
    // shape. Without the margin it would be cut off; the other shapes do the same.
    fill(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
         [=](float x, float y) { return coverageOf(std::hypot(x - cx, y - cy) - r); }, paint);
}

// Taking the absolute distance from the circle and subtracting half the width turns a disc into a
// ring centred on r. With r = 10 and width 4 it covers radii 8 to 12.
void Canvas::strokeCircle(float cx, float cy, float r, float width, const Paint& paint) {
    const float half = width / 2;
    fill(cx - r - half - 1, cy - r - half - 1, cx + r + half + 1, cy + r + half + 1,
         [=](float x, float y) { return coverageOf(std::fabs(std::hypot(x - cx, y - cy) - r) - half); }, paint);
}

void Canvas::strokeArc(float cx, float cy, float r, float width, float a0, float a1, const Paint& paint) {
    const float half = width / 2;
    const Pt e0{cx + r * std::cos(a0), cy + r * std::sin(a0)};
    const Pt e1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
    // a1 must not be below a0. With a negative span no angle passes the test below, and only the
    // two end caps are drawn.
    const float span = a1 - a0;
    fill(cx - r - half - 1, cy - r - half - 1, cx + r + half + 1, cy + r + half + 1,
         [=](float x, float y) {
             float a = std::atan2(y - cy, x - cx) - a0;
             // Brings the angle from a0 into 0..2*pi, since atan2 jumps at pi and fmod keeps the
             // sign. With a0 = 0, a point at -pi/2 becomes 3*pi/2 and lies outside a half-circle
             // arc.
             a = std::fmod(a, 2 * kPi);
             if (a < 0) a += 2 * kPi;
             float d;
             if (a <= span)
                 d = std::fabs(std::hypot(x - cx, y - cy) - r);
             else
                 d = std::min(std::hypot(x - e0.x, y - e0.y), std::hypot(x - e1.x, y - e1.y));
             return coverageOf(d - half);
         },
         paint);
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    fill(x - 1, y - 1, x + w + 1, y + h + 1,
         [=](float px, float py) { return coverageOf(sdRoundRect(px, py, x, y, w, h, radius)); }, paint);
}

// The stroke straddles the outline, half inside and half outside, so the box grows by half the
// width.
void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float width, const Paint& paint) {
    const float half = width / 2;
    fill(x - half - 1, y - half - 1, x + w + half + 1, y + h + half + 1,
         [=](float px, float py) { return coverageOf(std::fabs(sdRoundRect(px, py, x, y, w, h, radius)) - half); },
         paint);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    // Both radii are divisors below.
    if (rx <= 0 || ry <= 0) return;
    fill(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1,
         [=](float x, float y) {
             // Distance approximated by the normalised radius times the smaller semi-axis,
             // exact on a circle and close enough at the edges of gentle ellipses.
             const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
             // With rx = 20 and ry = 10, a point 0.5 beyond the long end has k = 1.025 and a
             // distance of 0.25, so it gets coverage 0.25 instead of 0: the long ends come out
             // slightly softer.
             return coverageOf((k - 1) * std::min(rx, ry));
         },
         paint);
}

// When a and b are the same point this draws a dot of diameter `width`.
void Canvas::strokeLine(Pt a, Pt b, float width, const Paint& paint) {
    const float half = width / 2;
    fill(std::min(a.x, b.x) - half - 1, std::min(a.y, b.y) - half - 1, std::max(a.x, b.x) + half + 1,
         std::max(a.y, b.y) + half + 1, [=](float x, float y) { return coverageOf(sdSegment(x, y, a, b) - half); },
         paint);
}

void Canvas::fillPolygon(const std::vector<Pt>& points, const Paint& paint) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Pt& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Capturing the points by reference is enough, because fill() finishes with the function
    // before it returns.
    fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&points](float x, float y) { return coverageOf(sdPolygon(x, y, points)); },
         paint);
}

void Canvas::drawText(const std::string& text, const std::string& family, float pointSize, float cx, float cy,
                      Rgba colour, float outlineWidth, Rgba outline) {
    const engine::TextBitmap bmp = engine::FontLibrary::shared().rasterize(family, pointSize, text);
    if (bmp.width == 0 || bmp.height == 0) return;
    // The bitmap is placed on whole pixels so its glyphs are not resampled. A width of 31 centred
    // on 100 would start at 84.5 and is rounded to 85.
    const int left = int(std::lround(cx - float(bmp.width) / 2));
    const int top = int(std::lround(cy - float(bmp.height) / 2));
    auto maskAt = [&bmp](int x, int y) -> float {
        // Zero outside the bitmap lets the outline loop probe past its borders.
        if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height) return 0.0f;
        return float(bmp.alpha[size_t(y) * size_t(bmp.width) + size_t(x)]) / 255.0f;
    };
    // The outline is blended first so that the text lies on top of it.
    if (outlineWidth > 0) {
        // The outline is the text's coverage spread over a disc of the outline's radius.
        const int r = int(std::ceil(outlineWidth));
        for (int y = -r; y < bmp.height + r; ++y) {
            for (int x = -r; x < bmp.width + r; ++x) {
                const int dx = left + x, dy = top + y;
                if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
                float best = 0;
                // Stops after a row that reaches full coverage, as no later one can raise it. The
                // work per pixel otherwise grows with the square of r.
                for (int oy = -r; oy <= r && best < 1; ++oy)
                    for (int ox = -r; ox <= r; ++ox) {
                        // Gives the disc a soft rim: for an outline of 2, an offset of 1 counts
                        // fully, 2 counts half and 3 not at all.
                        const float reach = clamp01(outlineWidth + 0.5f - std::hypot(float(ox), float(oy)));
                        if (reach > 0) best = std::max(best, maskAt(x + ox, y + oy) * reach);
                    }
                if (best > 0) blend(dx, dy, outline, best);
            }
        }
    }
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            const int dx = left + x, dy = top + y;
            // blend() does not check bounds, so text running off the canvas must be skipped here.
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const float m = maskAt(x, y);
            if (m > 0) blend(dx, dy, colour, m);
        }
}

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    auto q = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        const uint8_t a = q(p.a);
        // Tests the rounded alpha, so a faint pixel such as alpha 0.001 also becomes 0,0,0,0 and
        // leaves no stray colour.
        if (a == 0) continue;  // already zero
        out[i * 4 + 0] = q(p.r);
        out[i * 4 + 1] = q(p.g);
        out[i * 4 + 2] = q(p.b);
        out[i * 4 + 3] = a;
    }
    return out;
}

// Measures once at size 100 and scales, taking the text's size as proportional to the point size.
// If it measures 250 x 50 and the box is 100 x 40, width allows 40 and height 80, so the result is
// 40, or maxSize if smaller. Text that measures as empty gets maxSize.
float fitTextSize(const std::string& text, const std::string& family, float maxW, float maxH, float maxSize) {
    constexpr float kProbe = 100.0f;
    const engine::Size box = engine::FontLibrary::shared().measure(family, kProbe, text);
    if (box.width <= 0 || box.height <= 0) return maxSize;
    return std::min({maxSize, kProbe * maxW / box.width, kProbe * maxH / box.height});
}

}  // namespace host
