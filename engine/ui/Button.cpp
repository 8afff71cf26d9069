/*
 * Shows one picture as a widget and turns a completed touch into a click callback.
 * loadTextureNormal() fetches the picture, sizes the button to it and drops the old grey copy.
 * draw() asks shownTexture() for the coloured or the grey picture and queues either a nine-slice
 * or one stretched quad. The grey copy is built at the first draw while disabled, so a button that
 * stays enabled does not pay for it.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/NineSlice.h"

namespace engine {

namespace {

// The picture in grey: each pixel's luminance (Rec. 601 weights), alpha kept.
RefPtr<Texture2D> greyCopy(const Texture2D& source) {
    std::vector<uint8_t> pixels = source.getPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // The weights add up to 1000, so white stays 255 and y fits a byte; pure red (255, 0, 0)
        // gives 299 * 255 / 1000 = 76.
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
    // Gives up the reference held since new: after a successful init grey has its own, after a
    // failed one the result is null.
    texture->release();
    return grey;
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
    // Keeps the button alive to the end of this method, as the callback may remove it from the
    // scene.
    RefPtr<Button> self(this);
    Widget::releaseUpEvent();
    if (clickCallback_) clickCallback_(this);
}

Texture2D* Button::shownTexture() {
    if (!normal_) return nullptr;
    if (isEnabled()) return normal_.get();
    if (!greyed_) greyed_ = greyCopy(*normal_);
    // If the grey copy could not be made, the coloured picture is shown instead.
    return greyed_ ? greyed_.get() : normal_.get();
}

void Button::draw(RenderQueue& queue, const AffineTransform& transform, float opacity) {
    Texture2D* texture = shownTexture();
    const Size& size = getContentSize();
    if (!texture || size.width <= 0 || size.height <= 0) return;
    const Color3B& c = getColor();
    const Color4B color(c.r, c.g, c.b, uint8_t(opacity * 255.0f + 0.5f));
    if (scale9_ && !(size == texture->getContentSize())) {
        addNineSlice(queue, transform, texture, capInsets_, size, color);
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

}  // namespace engine
