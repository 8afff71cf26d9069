#pragma once
// Canvas: a small RGBA drawing surface for the content tool's generated pictures.
// Pixels are kept as floats with straight alpha while drawing (so layers blend without
// rounding) and are turned into 8-bit RGBA once at the end. Every shape is anti-aliased
// from its signed distance: a pixel's coverage is clamp(0.5 - distance, 0, 1).
// Coordinates are pixels, origin top left, y down; pixel (x, y) has its centre at
// (x + 0.5, y + 0.5). One thread per canvas.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha from 0 to 1.
Rgba rgb(uint32_t hex, float alpha = 1.0f);
Rgba mix(const Rgba& a, const Rgba& b, float t);

struct Pt {
    float x = 0, y = 0;
};

// The colour of a shape at a point (solid, gradient, ...).
using Paint = std::function<Rgba(float x, float y)>;
Paint solid(Rgba c);
Paint verticalGradient(Rgba top, Rgba bottom, float y0, float y1);
Paint radialGradient(Rgba inner, Rgba outer, float cx, float cy, float radius);

class Canvas {
public:
    Canvas(int width, int height);  // fully transparent

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba pixel(int x, int y) const;

    // Blends `paint` over the pixels in [x0, x1) x [y0, y1) (clipped to the canvas),
    // weighted by coverage(x, y) in [0, 1] taken at each pixel centre.
    void fill(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& coverage,
              const Paint& paint);

    void fillAll(const Paint& paint);
    void fillCircle(float cx, float cy, float r, const Paint& paint);
    void strokeCircle(float cx, float cy, float r, float width, const Paint& paint);
    // Ring arc between angles a0 and a1 (radians, clockwise on screen from +x).
    void strokeArc(float cx, float cy, float r, float width, float a0, float a1, const Paint& paint);
    void fillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float width, const Paint& paint);
    void fillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
    // A line with round caps.
    void strokeLine(Pt a, Pt b, float width, const Paint& paint);
    // A simple polygon (any winding, not self-intersecting).
    void fillPolygon(const std::vector<Pt>& points, const Paint& paint);

    // Text in the system font "Arial" (fontconfig name syntax: "Arial:bold" for bold),
    // its box centred on (cx, cy), with an optional outline `outlineWidth` pixels wide.
    void drawText(const std::string& text, const std::string& family, float pointSize, float cx, float cy,
                  Rgba colour, float outlineWidth = 0, Rgba outline = Rgba{});

    // 8-bit RGBA, rows top to bottom; fully transparent pixels are written as 0,0,0,0.
    std::vector<uint8_t> toRgba8() const;

private:
    void blend(int x, int y, const Rgba& c, float coverage);

    int width_, height_;
    std::vector<Rgba> px_;
};

// The largest point size up to `maxSize` at which `text` fits a box of maxW x maxH.
float fitTextSize(const std::string& text, const std::string& family, float maxW, float maxH, float maxSize);

}  // namespace host
