/*
 * Draws a bar-shaped part of a retained sprite's picture. draw() asks getShownRect() for the
 * visible rectangle, which axisSpan() works out one axis at a time from the percentage, and then
 * cuts the matching fraction out of the sprite's texture rectangle. The sprite only supplies the
 * texture and rectangle; its own draw() is not called here.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer;
    timer->sprite_ = sprite;
    if (sprite) {
        sprite->retain();
        // The size is copied once here, while draw() reads the sprite's texture and rectangle
        // afresh.
        timer->setContentSize(sprite->getContentSize());
    }
    timer->autorelease();
    return timer;
}

void ProgressTimer::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

namespace {
// The shown span [lo, hi] (0..1) of one axis: it grows from the midpoint, or, reversed,
// from the mirrored midpoint.
void axisSpan(float rate, float mid, float p, bool reverse, float& lo, float& hi) {
    if (rate == 0) {
        lo = 0;
        hi = 1;
        return;
    }
    if (reverse) mid = 1.0f - mid;
    // Both ends start at mid and reach 0 and 1 at p = 1. With mid 0.25 and p 0.5 the span is 0.125
    // to 0.625; reversed, mid is 0.75 and it is 0.375 to 0.875.
    lo = mid - mid * p;
    hi = mid + (1.0f - mid) * p;
}
}  // namespace

Rect ProgressTimer::getShownRect() const {
    const Size& size = getContentSize();
    const float p = percentage_ / 100.0f;
    float x0, x1, y0, y1;
    axisSpan(barChangeRate_.x, midpoint_.x, p, reverse_, x0, x1);
    axisSpan(barChangeRate_.y, midpoint_.y, p, reverse_, y0, y1);
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& transform, float opacity) {
    if (!sprite_ || !sprite_->getTexture() || type_ != Type::BAR) return;
    const Rect shown = getShownRect();
    // Also catches a zero content size, which the divisions below could not take.
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    const Size& size = getContentSize();
    const Rect& tex = sprite_->getTextureRect();
    DrawCommand cmd;
    cmd.texture = sprite_->getTexture();
    // Texture rows run from the top: content y maps to (height - y).
    cmd.source = Rect(tex.origin.x + shown.origin.x / size.width * tex.size.width,
                      tex.origin.y + (1.0f - shown.getMaxY() / size.height) * tex.size.height,
                      shown.size.width / size.width * tex.size.width, shown.size.height / size.height * tex.size.height);
    cmd.size = shown.size;
    cmd.transform = transform * AffineTransform::translation(shown.origin.x, shown.origin.y);
    const Color3B& c = getColor();
    cmd.color = Color4B(c.r, c.g, c.b, uint8_t(opacity * 255.0f + 0.5f));
    queue.add(std::move(cmd));
}

}  // namespace engine
