/*
 * Turns a texture and a rectangle of it into one draw command. The factories and the texture and
 * frame setters all end in initWithTexture(), which swaps the retained texture and sets the
 * rectangle, and with it the content size. A sprite frame is only read for these two values and is
 * not kept, so later questions about the shown frame are answered by comparing or rebuilding them.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

Sprite* Sprite::create() { return createWithTexture(nullptr); }

Sprite* Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance()->addImage(fileName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    const Size size = texture ? texture->getContentSize() : Size();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite;
    sprite->initWithTexture(texture, rect);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return create();
    return createWithTexture(frame->getTexture(), frame->getRect());
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    // Retaining the new texture before releasing the old one keeps it alive when both are the same
    // object.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    const Size size = texture ? texture->getContentSize() : Size();
    initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // This replaces any content size set earlier, so a custom size has to be set after the
    // rectangle.
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    initWithTexture(frame->getTexture(), frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_, rect_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    const Rect& r = frame->getRect();
    // Compared by value, so a different frame object with the same texture and rectangle also
    // counts as displayed.
    return frame->getTexture() == texture_ && r.origin == rect_.origin && r.size == rect_.size;
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& transform, float opacity) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    DrawCommand cmd;
    cmd.texture = texture_;
    cmd.source = rect_;
    // A flip starts at the far edge with a negative extent: x 10 and width 30 become x 40 and
    // width -30.
    if (flippedX_) cmd.source = Rect(rect_.getMaxX(), rect_.origin.y, -rect_.size.width, rect_.size.height);
    // Takes x and width from cmd.source, not rect_, so a horizontal flip made above survives.
    if (flippedY_) cmd.source = Rect(cmd.source.origin.x, rect_.getMaxY(), cmd.source.size.width, -rect_.size.height);
    cmd.size = getContentSize();
    cmd.transform = transform;
    const Color3B& c = getColor();
    // Adding 0.5 rounds to the nearest step: opacity 0.5 gives 128, and 1.0 still gives 255.
    cmd.color = Color4B(c.r, c.g, c.b, uint8_t(opacity * 255.0f + 0.5f));
    queue.add(std::move(cmd));
}

}  // namespace engine
