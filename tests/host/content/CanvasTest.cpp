// The content tool's raster helpers: anti-aliased coverage from shape distances and
// straight-alpha blending, which every generated picture relies on.
#include <gtest/gtest.h>

#include "host/content/Canvas.h"

using host::Canvas;
using host::Rgba;

// Draws shapes, fills and text on small canvases and reads the result back, through pixel() as
// float channels or through toRgba8() as bytes. The tests share nothing: each one makes its own
// canvas, whose pixels are clear until something is drawn on them. Pixel (x, y) is judged at its
// centre, (x + 0.5, y + 0.5).
TEST(Canvas, CircleIsOpaqueInsideClearOutsideAndSoftAtItsEdge) {
    Canvas c(40, 40);
    c.fillCircle(20, 20, 10.3f, host::solid(host::rgb(0xFF0000)));
    EXPECT_FLOAT_EQ(c.pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(c.pixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(c.pixel(20, 34).a, 0.0f);
    // Pixel centre (30.5, 20.5) lies 10.51 from the centre: on the edge, partly covered.
    const float edge = c.pixel(30, 20).a;
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
}

TEST(Canvas, BlendingIsSourceOverWithStraightAlpha) {
    struct Case {
        const char* name;
        Rgba under, over;
        Rgba expected;
    };
    // In the third case alpha is 0.5 + 0.5 * 0.5 = 0.75, and the colours are divided by it: red
    // 0.5 / 0.75 = 2/3, blue 0.25 / 0.75 = 1/3.
    const Case cases[] = {
        {"half red over opaque blue", {0, 0, 1, 1}, {1, 0, 0, 0.5f}, {0.5f, 0, 0.5f, 1}},
        {"half red over nothing keeps its colour", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
        {"half over half", {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {2.0f / 3, 0, 1.0f / 3, 0.75f}},
        {"clear over anything changes nothing", {0, 1, 0, 0.4f}, {1, 0, 0, 0}, {0, 1, 0, 0.4f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(1, 1);
        c.fillAll(host::solid(k.under));
        c.fillAll(host::solid(k.over));
        const Rgba p = c.pixel(0, 0);
        EXPECT_NEAR(p.r, k.expected.r, 1e-5);
        EXPECT_NEAR(p.g, k.expected.g, 1e-5);
        EXPECT_NEAR(p.b, k.expected.b, 1e-5);
        EXPECT_NEAR(p.a, k.expected.a, 1e-5);
    }
}

TEST(Canvas, TextIsDrawnCentredOnItsPoint) {
    Canvas c(200, 80);
    c.drawText("HH", "Arial", 40, 100, 40, host::rgb(0xFFFFFF));
    // Both start out of range, so a canvas with no text on it leaves first above last and stops
    // the test.
    int first = 200, last = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.pixel(x, y).a > 0.5f) first = std::min(first, x), last = std::max(last, x);
    ASSERT_LT(first, last);
    // Column x covers x to x + 1, hence the + 1: columns 90 to 109 have their middle at exactly
    // 100.
    EXPECT_NEAR((first + last + 1) / 2.0, 100.0, 3.0);
    EXPECT_GT(last - first, 40);
}

TEST(Canvas, Rgba8OutputRoundsAndClearsTransparentPixels) {
    Canvas c(2, 1);
    c.fill(0, 0, 1, 1, [](float, float) { return 1.0f; }, host::solid(Rgba{1, 0.5f, 0, 0.25f}));
    const std::vector<uint8_t> px = c.toRgba8();
    ASSERT_EQ(px.size(), 8u);
    // 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75 becomes 64; cutting off the fraction
    // would give 127 and 63.
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 128, 0, 64}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 4, px.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}
