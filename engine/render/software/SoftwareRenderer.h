#pragma once
// SoftwareRenderer: draws a RenderQueue into an RGBA8 picture in memory, with no display
// and no GPU: the backend of headless runs and screenshots. Textured quads are sampled
// nearest or bilinear (as the texture's filtering flag says) and blended source-over onto
// an opaque black background. Any thread, one frame at a time per renderer.
#include "engine/texture/Image.h"

namespace engine {

class RenderQueue;

class SoftwareRenderer {
public:
    // The frame, width x height pixels, rows from the top.
    [[nodiscard]] Image render(const RenderQueue& queue, int width, int height) const;
};

}  // namespace engine
