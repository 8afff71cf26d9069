#include "engine/ui/NineSlice.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/texture/Texture2D.h"

namespace engine {

namespace {

// Splits `length` of the node into start cap, middle and end cap; caps shrink
// proportionally when the node is shorter than both caps together.
void splitAxis(float length, float startCap, float endCap, float out[4]) {
    const float caps = startCap + endCap;
    const float shrink = caps > length && caps > 0 ? length / caps : 1.0f;
    out[0] = 0;
    out[1] = startCap * shrink;
    out[2] = length - endCap * shrink;
    out[3] = length;
}

}  // namespace

void addNineSlice(RenderQueue& queue, const AffineTransform& transform, Texture2D* texture, const Rect& capInsets,
                  const Size& size, const Color4B& color) {
    if (!texture || size.width <= 0 || size.height <= 0) return;
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    Rect middle = capInsets;
    if (middle.size.width <= 0 || middle.size.height <= 0) middle = Rect(texW / 3, texH / 3, texW / 3, texH / 3);
    const float left = std::clamp(middle.getMinX(), 0.0f, texW);
    const float top = std::clamp(middle.getMinY(), 0.0f, texH);
    const float right = std::clamp(texW - middle.getMaxX(), 0.0f, texW - left);
    const float bottom = std::clamp(texH - middle.getMaxY(), 0.0f, texH - top);

    // Source columns left to right, source rows top to bottom (texture order).
    const float srcX[4] = {0, left, texW - right, texW};
    const float srcY[4] = {0, top, texH - bottom, texH};
    // Node columns left to right, node rows bottom to top.
    float dstX[4], dstY[4];
    splitAxis(size.width, left, right, dstX);
    splitAxis(size.height, bottom, top, dstY);

    for (int row = 0; row < 3; ++row) {      // node rows from the bottom
        const int srcRow = 2 - row;          // the bottom node row shows the picture's bottom band
        for (int col = 0; col < 3; ++col) {
            const float w = dstX[col + 1] - dstX[col], h = dstY[row + 1] - dstY[row];
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[srcRow + 1] - srcY[srcRow];
            if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) continue;
            DrawCommand cmd;
            cmd.texture = texture;
            cmd.source = Rect(srcX[col], srcY[srcRow], sw, sh);
            cmd.size = Size(w, h);
            cmd.transform = transform * AffineTransform::translation(dstX[col], dstY[row]);
            cmd.color = color;
            queue.add(std::move(cmd));
        }
    }
}

}  // namespace engine
