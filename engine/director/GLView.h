#pragma once
// GLView: the surface the game draws on, as the director sees it: its frame size in pixels
// and the context attributes asked for. The host creates one of the size it shows (a
// window, or an off-screen surface); a view created by the game gets the default size.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // The size create() uses; the host sets it before launch.
    static void setDefaultFrameSize(const Size& size);

    const std::string& getViewName() const { return name_; }
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }

private:
    std::string name_;
    Size frameSize_;
};

}  // namespace engine
