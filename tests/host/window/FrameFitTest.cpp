// A resized window shows the game's frame as large as fits, centred, shape kept; mouse
// points map back to the game's view pixels.
#include <gtest/gtest.h>

#include "host/window/FrameFit.h"

using host::FrameFit;

TEST(FrameFit, CentresTheLargestFrameOfTheSameShape) {
    struct Case {
        int windowW, windowH;
        float x, y, w, h;
    } const cases[] = {
        {480, 800, 0, 0, 480, 800},      // as booted
        {960, 1600, 0, 0, 960, 1600},    // twice as large
        {960, 800, 240, 0, 480, 800},    // wider: bars left and right
        {480, 1000, 0, 100, 480, 800},   // taller: bars above and below
        {240, 800, 0, 200, 240, 400},    // narrower: smaller frame
    };
    for (const Case& c : cases) {
        const FrameFit fit = FrameFit::of(480, 800, c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(fit.x, c.x) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(fit.y, c.y) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(fit.width, c.w) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(fit.height, c.h) << c.windowW << "x" << c.windowH;
    }
}

TEST(FrameFit, MapsWindowPointsToViewPixels) {
    const FrameFit fit = FrameFit::of(480, 800, 960, 800);  // frame at x 240..720
    const engine::Vec2 centre = fit.toView(480, 400, 480, 800);
    EXPECT_FLOAT_EQ(centre.x, 240);
    EXPECT_FLOAT_EQ(centre.y, 400);
    EXPECT_LT(fit.toView(100, 400, 480, 800).x, 0);  // on a bar: outside the view

    const FrameFit doubled = FrameFit::of(480, 800, 960, 1600);
    const engine::Vec2 p = doubled.toView(96, 1440, 480, 800);
    EXPECT_FLOAT_EQ(p.x, 48);
    EXPECT_FLOAT_EQ(p.y, 720);
}

TEST(FrameFit, AnEmptyWindowOrFrameLeavesPointsAsTheyAre) {
    const FrameFit fit = FrameFit::of(480, 800, 0, 0);  // minimised to nothing
    EXPECT_FLOAT_EQ(fit.width, 0);
    const engine::Vec2 p = fit.toView(10, 20, 480, 800);
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
}
