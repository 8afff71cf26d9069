/*
 * Creates autoreleased containers; add one to a parent or retain it to keep it.
 */
#include "engine/ui/Layout.h"

namespace engine {

Layout* Layout::create() {
    auto* layout = new Layout;
    layout->init();
    layout->autorelease();
    return layout;
}

Layout::Layout() { setAnchorPoint(Vec2(0, 0)); }

}  // namespace engine
