/*
 * Lays text out when a property changes and rasterizes it only when drawn. Setters that affect the
 * layout go through relayout, which refreshes the wrapped text and the sizes and drops the cached
 * texture; draw rebuilds that texture when it is missing or was made for another scale, then
 * queues a quad showing it. The texture is white with the glyph coverage in alpha, so colour and
 * opacity travel in the draw command and changing them keeps the cache.
 */
#include "engine/scene/Label.h"

#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/text/FontLibrary.h"
#include "engine/texture/Texture2D.h"

namespace engine {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() {
    if (cached_) cached_->release();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label;
    label->text_ = text;
    label->font_ = font;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    // The fields are set directly above so that one layout serves them all and the content size is
    // ready on return.
    label->relayout();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    font_ = font;
    relayout();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    // Only the horizontal alignment goes into the bitmap; a vertical change just moves the quad in
    // draw. Neither alters the measured sizes, so no relayout is needed.
    if (h != hAlign_) {
        if (cached_) cached_->release();
        cached_ = nullptr;
        cachedScale_ = 0;
    }
    hAlign_ = h;
    vAlign_ = v;
}

void Label::relayout() {
    shown_ = dimensions_.width > 0 ? FontLibrary::shared().wrap(font_, fontSize_, text_, dimensions_.width) : text_;
    textSize_ = FontLibrary::shared().measure(font_, fontSize_, shown_);
    const bool fixed = dimensions_.width > 0 || dimensions_.height > 0;
    // Each side is fixed on its own: dimensions of (200, 0) give a width of 200 and the measured
    // height.
    setContentSize(fixed ? Size(dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                                dimensions_.height > 0 ? dimensions_.height : textSize_.height)
                         : textSize_);
    if (cached_) cached_->release();
    cached_ = nullptr;
    cachedScale_ = 0;
}

void Label::draw(RenderQueue& queue, const AffineTransform& transform, float opacity) {
    if (text_.empty() || textSize_.width <= 0 || textSize_.height <= 0) return;
    // Rasterize at the scale the label has on screen, in steps of 1/8 so that a pulse does
    // not re-rasterize every frame.
    const float screenScale = std::fmax(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
    // Rounded up, so the bitmap is not smaller than its size on screen: 1.3 becomes 11 / 8 =
    // 1.375. The floor of 0.125 keeps the divisor below above zero.
    const float scale = std::fmax(0.125f, std::ceil(screenScale * 8.0f) / 8.0f);
    if (!cached_ || cachedScale_ != scale) {
        const LineAlignment lines = hAlign_ == TextHAlignment::LEFT    ? LineAlignment::LEFT
                                    : hAlign_ == TextHAlignment::RIGHT ? LineAlignment::RIGHT
                                                                       : LineAlignment::CENTER;
        TextBitmap bitmap = FontLibrary::shared().rasterize(font_, fontSize_, shown_, scale, lines);
        if (cached_) cached_->release();
        cached_ = nullptr;
        // Leaving with no cached texture means the next draw tries again.
        if (bitmap.width <= 0 || bitmap.height <= 0) return;
        std::vector<uint8_t> rgba(size_t(bitmap.width) * size_t(bitmap.height) * 4);
        // Stops at the shorter of the two buffers; pixels not reached stay zero, that is clear.
        for (size_t i = 0, n = bitmap.alpha.size(); i < n && i * 4 + 3 < rgba.size(); ++i) {
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = bitmap.alpha[i];
        }
        cached_ = new Texture2D;
        if (!cached_->initWithData(rgba.data(), rgba.size(), bitmap.width, bitmap.height)) {
            cached_->release();
            cached_ = nullptr;
            return;
        }
        cached_->setAntiAliasTexParameters();
        cachedScale_ = scale;
    }
    // Place the text box inside the content box by the alignment.
    const Size& box = getContentSize();
    // The origin is the lower left corner, so LEFT and BOTTOM need no case of their own.
    float x = 0, y = 0;
    if (hAlign_ == TextHAlignment::CENTER) x = (box.width - textSize_.width) / 2;
    if (hAlign_ == TextHAlignment::RIGHT) x = box.width - textSize_.width;
    if (vAlign_ == TextVAlignment::TOP) y = box.height - textSize_.height;
    if (vAlign_ == TextVAlignment::CENTER) y = (box.height - textSize_.height) / 2;

    DrawCommand cmd;
    cmd.texture = cached_;
    cmd.source = Rect(0, 0, float(cached_->getPixelsWide()), float(cached_->getPixelsHigh()));
    // Back from bitmap pixels to node units: 110 pixels made at scale 1.375 cover 80 units, and
    // the transform scales them up again.
    cmd.size = Size(float(cached_->getPixelsWide()) / scale, float(cached_->getPixelsHigh()) / scale);
    cmd.transform = transform * AffineTransform::translation(x, y);
    const Color3B& c = getColor();
    // The node's colour multiplies the text colour, truncating; white on either side leaves the
    // other unchanged.
    cmd.color = Color4B(uint8_t(textColor_.r * c.r / 255), uint8_t(textColor_.g * c.g / 255),
                        uint8_t(textColor_.b * c.b / 255), uint8_t(opacity * textColor_.a + 0.5f));
    queue.add(std::move(cmd));
}

}  // namespace engine
