/*
 * Makes views that start out owned by the autorelease pool, so a caller that keeps one must retain
 * it, as Director::setOpenGLView() does.
 */
#include "engine/director/GLView.h"

namespace engine {

namespace {
GLContextAttrs gContextAttrs;
Size gDefaultFrameSize(480, 800);
}  // namespace

GLView* GLView::create(const std::string& name) {
    return createWithRect(name, Rect(0, 0, gDefaultFrameSize.width, gDefaultFrameSize.height));
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    auto* view = new GLView;
    view->name_ = name;
    // Only the size of the rect is used; its origin is ignored.
    view->frameSize_ = rect.size;
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { gContextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return gContextAttrs; }
void GLView::setDefaultFrameSize(const Size& size) { gDefaultFrameSize = size; }

}  // namespace engine
