#pragma once
// RenderQueue: what one frame draws, in order, as backend-neutral commands. Nodes add
// commands when the scene graph is visited; a renderer backend (software for headless
// runs and screenshots, a window backend for people) turns them into pixels.
//
// A command draws a textured (or solid) quad: the rectangle (0, 0)-(width, height) of the
// node's content space, mapped to the screen by `transform` (screen origin bottom left),
// showing the texture's `source` rectangle (texture pixels, origin top left), tinted by
// `color` (alpha = opacity), clipped to `clip` when hasClip.
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/texture/Texture2D.h"

namespace engine {

struct DrawCommand {
    RefPtr<Texture2D> texture;  // null: a solid quad of `color`
    Rect source;
    Size size;
    AffineTransform transform;
    Color4B color{255, 255, 255, 255};
    bool hasClip = false;
    Rect clip;
};

class RenderQueue {
public:
    void add(DrawCommand command);
    // Empties the queue and its clips, keeping the storage for the next frame.
    void clear() {
        commands_.clear();
        clips_.clear();
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }

    // Clip applied to every command added until popClip (intersected with the outer clip).
    void pushClip(const Rect& screenRect);
    void popClip();

private:
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
};

}  // namespace engine
