#pragma once
// SoftwareRenderer: draws a RenderQueue into an RGBA8 picture in memory, with no display
// and no GPU: the backend of headless runs and screenshots.
//
// A command covers the pixels whose centre lies inside its quad (and inside its clip and
// the frame). Each such pixel samples the texture at the point its centre maps to,
// nearest or bilinear as the texture's filtering flag says, and blends source-over in
// premultiplied 8-bit colour onto a frame cleared to opaque black.
//
// Rows are walked as spans: each row's covered pixels are found once (the quad's edges
// solved for that row, the end pixels checked exactly); an unturned picture's texture
// columns are found once for all its rows, and an unscaled one's texels are read straight
// from the texture; filtered pictures are read from premultiplied copies made once;
// blending runs over whole spans in 8-bit integers. The frame, the row buffers and the
// copies are kept between frames, so a frame of the same pictures allocates nothing.
// One thread at a time per renderer.
#include <cstdint>
#include <vector>

#include "engine/render/software/PremultipliedCache.h"
#include "engine/render/software/SpanSample.h"
#include "engine/texture/Image.h"

namespace engine {

class RenderQueue;
struct DrawCommand;

class SoftwareRenderer {
public:
    // Draws the queue into the renderer's own frame (width x height pixels, rows from the
    // top) and returns it; valid until the next draw. Empty for a size of 0.
    const Image& draw(const RenderQueue& queue, int width, int height);
    // The frame draw() makes, handed over without a copy (the next draw makes a new one).
    // For a picture to keep; a frame loop calls draw() on one renderer instead.
    [[nodiscard]] Image render(const RenderQueue& queue, int width, int height);

private:
    void drawCommand(const DrawCommand& cmd);

    Image frame_;
    PremultipliedCache premultiplied_;  // filtered textures
    std::vector<uint32_t> scratch_;  // one row of sampled texels
    std::vector<int32_t> columns_;   // texture column of each frame column (unturned pictures)
    std::vector<FilterColumn> filterColumns_;  // the same for filtered ones
    std::vector<uint32_t> mixedRow_;           // two texel rows of a filtered picture mixed
};

}  // namespace engine
