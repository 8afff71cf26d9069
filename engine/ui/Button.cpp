#include "engine/ui/Button.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {

// The picture in grey: each pixel's luminance (Rec. 601 weights), alpha kept.
RefPtr<Texture2D> greyCopy(const Texture2D& source) {
    std::vector<uint8_t> pixels = source.getPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned y = (299u * pixels[i] + 587u * pixels[i + 1] + 114u * pixels[i + 2]) / 1000u;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = uint8_t(y);
    }
    RefPtr<Texture2D> grey;
    auto* texture = new Texture2D;
    if (texture->initWithData(pixels.data(), pixels.size(), source.getPixelsWide(), source.getPixelsHigh(),
                              source.hasPremultipliedAlpha())) {
        if (source.isAntiAlias()) texture->setAntiAliasTexParameters();
        grey = texture;
    }
    texture->release();
    return grey;
}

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

Button* Button::create(const std::string& normalPicture) {
    auto* button = new Button;
    button->init();
    button->loadTextureNormal(normalPicture);
    button->autorelease();
    return button;
}

Button::Button() { setTouchEnabled(true); }

Button::~Button() = default;

void Button::loadTextureNormal(const std::string& picture) {
    normal_ = picture.empty() ? nullptr : TextureCache::getInstance()->addImage(picture);
    greyed_ = nullptr;
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (!enabled) setHighlighted(false);
}

void Button::releaseUpEvent() {
    RefPtr<Button> self(this);
    Widget::releaseUpEvent();
    if (clickCallback_) clickCallback_(this);
}

Texture2D* Button::shownTexture() {
    if (!normal_) return nullptr;
    if (isEnabled()) return normal_.get();
    if (!greyed_) greyed_ = greyCopy(*normal_);
    return greyed_ ? greyed_.get() : normal_.get();
}

void Button::draw(RenderQueue& queue, const AffineTransform& transform, float opacity) {
    Texture2D* texture = shownTexture();
    const Size& size = getContentSize();
    if (!texture || size.width <= 0 || size.height <= 0) return;
    const Color3B& c = getColor();
    const Color4B color(c.r, c.g, c.b, uint8_t(opacity * 255.0f + 0.5f));
    if (scale9_ && !(size == texture->getContentSize())) {
        drawNineSlice(queue, transform, texture, color);
        return;
    }
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.source = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    cmd.size = size;
    cmd.transform = transform;
    cmd.color = color;
    queue.add(std::move(cmd));
}

void Button::drawNineSlice(RenderQueue& queue, const AffineTransform& transform, Texture2D* texture,
                           const Color4B& color) const {
    const float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
    Rect middle = capInsets_;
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
    const Size& size = getContentSize();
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
