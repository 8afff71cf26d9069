/*
 * Stores draw commands in call order and stamps each with the innermost clip at the moment it is
 * added, so later pushes and pops leave queued commands as they are.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/texture/Texture2D.h"

namespace engine {

void RenderQueue::add(DrawCommand command) {
    if (!clips_.empty()) {
        command.hasClip = true;
        command.clip = clips_.back();
    }
    commands_.push_back(std::move(command));
}

void RenderQueue::pushClip(const Rect& r) {
    Rect clip = r;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float x0 = std::max(outer.getMinX(), r.getMinX()), y0 = std::max(outer.getMinY(), r.getMinY());
        const float x1 = std::min(outer.getMaxX(), r.getMaxX()), y1 = std::min(outer.getMaxY(), r.getMaxY());
        // Clips that do not meet give a zero size, not a negative one: x 0-10 inside 20-30 gives
        // x0 20, width 0.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(clip);
}

void RenderQueue::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
