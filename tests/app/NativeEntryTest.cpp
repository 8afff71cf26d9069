// The native entry point keeps exactly one application object.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/NativeEntry.h"
#include "engine/director/GLView.h"

TEST(NativeEntry, CalledTwiceLeavesExactlyOneAppDelegate) {
    tuneloreNativeInit();
    AppDelegate* first = tuneloreApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::getLiveCount(), 1);
    // There is no shutdown between the two calls, so a second init that built another application
    // would raise the live count to 2.
    tuneloreNativeInit();
    EXPECT_EQ(engine::Application::getLiveCount(), 1);
    EXPECT_EQ(engine::Application::getInstance(), tuneloreApplication());
    tuneloreNativeShutdown();
    EXPECT_EQ(engine::Application::getLiveCount(), 0);
}

TEST(NativeEntry, AskForTheContextAttributesOfTheGame) {
    AppDelegate app;
    app.initGLContextAttrs();
    // The attributes are not returned by the call above but left in GLView, so they are read back
    // from there: 24 bits of depth, 8 of stencil and no multisampling.
    const engine::GLContextAttrs a = engine::GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits,
                                a.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}
