/*
 * Computes the centred frame rectangle and maps window points back through it. A size that isn't
 * positive gives an empty fit, which passes points through unchanged.
 */
#include "host/window/FrameFit.h"

#include <algorithm>

namespace host {

FrameFit FrameFit::of(int frameW, int frameH, int windowW, int windowH) {
    FrameFit fit;
    if (frameW <= 0 || frameH <= 0 || windowW <= 0 || windowH <= 0) return fit;
    // An 800x600 frame in a 1600x900 window takes min(2, 1.5), giving 1200x900 at x 200, y 0.
    const float scale = std::min(float(windowW) / float(frameW), float(windowH) / float(frameH));
    fit.width = float(frameW) * scale;
    fit.height = float(frameH) * scale;
    fit.x = (float(windowW) - fit.width) / 2;
    fit.y = (float(windowH) - fit.height) / 2;
    return fit;
}

// In that example, window x 800 maps to (800 - 200) * 800 / 1200 = 400, the frame's middle.
engine::Vec2 FrameFit::toView(float windowX, float windowY, int frameW, int frameH) const {
    if (width <= 0 || height <= 0) return engine::Vec2(windowX, windowY);
    return engine::Vec2((windowX - x) * float(frameW) / width, (windowY - y) * float(frameH) / height);
}

}  // namespace host
