/*
 * Holds typed text and draws it over a background with a blinking caret. Text from setText(),
 * insertText() and deleteBackward() goes through assign(), which filters and cuts it, stores it
 * with its length and has relayout() place the two labels. attachWithIME() and detachWithIME()
 * take the text focus from the event dispatcher or give it back; a loss comes in through
 * didLoseTextFocus(), where the caret stops and the delegate hears the return. The dispatcher
 * alone knows who has the focus; caretShown_ just tells which half of the blink is on.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Label.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/NineSlice.h"

namespace engine {

namespace {
// Space between the box's edge and its text, in the box's units.
constexpr float kPadX = 12, kPadY = 10;
constexpr float kCaretWidth = 2;
constexpr float kCaretBlinkSeconds = 0.5f;
const char* const kCaretKey = "editbox.caret";

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

// Editing works on code points, so that limits count characters and a deletion cannot split a
// multi-byte sequence.
std::u32string codePointsOf(const std::string& utf8) {
    const std::vector<char32_t> cps = decodeUtf8(utf8);
    return std::u32string(cps.begin(), cps.end());
}

std::string utf8Of(const std::u32string& cps) { return encodeUtf8(std::vector<char32_t>(cps.begin(), cps.end())); }
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
    auto* box = new EditBox;
    box->init();
    if (!backgroundFile.empty()) box->background_ = TextureCache::getInstance()->addImage(backgroundFile);
    box->setContentSize(size);
    box->autorelease();
    return box;
}

EditBox::EditBox() {
    setTouchEnabled(true);
    textLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    textLabel_->setTextColor(Color4B(0, 0, 0, 255));
    placeholderLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    placeholderLabel_->setTextColor(Color4B(128, 128, 128, 255));
    addChild(placeholderLabel_);
    addChild(textLabel_);
}

EditBox::~EditBox() {
    // peekInstance() can give null, so a box destroyed after the director skips this step;
    // otherwise the dispatcher would keep a dangling focus pointer.
    if (Director* d = Director::peekInstance()) d->getEventDispatcher()->releaseTextFocus(this);
}

void EditBox::cleanup() {
    dispatcher()->releaseTextFocus(this);
    caretShown_ = false;
    Widget::cleanup();
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (textLabel_) relayout();
}

// Filters first and counts what is kept, so dropped characters do not use up the limit: with a
// limit of 3, "a", tab, "bcd" becomes "abc". A carriage return is dropped in both modes, which
// turns CR LF into a single line break where breaks are allowed. Unchanged text returns false and
// skips the layout, and callers use that result to decide whether to tell the delegate.
bool EditBox::assign(std::u32string cps) {
    const bool multiLine = inputMode_ == InputMode::ANY;
    std::u32string kept;
    kept.reserve(std::min(cps.size(), size_t(maxLength_)));
    for (char32_t cp : cps) {
        if (kept.size() >= size_t(maxLength_)) break;
        if (cp == U'\r') continue;
        if (cp == U'\n' ? !multiLine : (cp < 0x20 || cp == 0x7F)) continue;
        kept.push_back(cp);
    }
    std::string utf8 = utf8Of(kept);
    if (utf8 == text_) return false;
    text_ = std::move(utf8);
    length_ = kept.size();
    relayout();
    return true;
}

void EditBox::setText(const std::string& utf8) { (void)assign(codePointsOf(utf8)); }

void EditBox::setFont(const std::string& family, float size) {
    fontName_ = family;
    fontSize_ = size;
    textLabel_->setSystemFontName(family);
    textLabel_->setSystemFontSize(size);
    relayout();
}

// Passes fontName_ to setFont() by reference, so the assignment there is a harmless
// self-assignment.
void EditBox::setFontSize(float size) { setFont(fontName_, size); }

void EditBox::setFontColor(const Color3B& c) { textLabel_->setTextColor(Color4B(c.r, c.g, c.b, 255)); }

void EditBox::setPlaceHolder(const std::string& utf8) {
    placeholder_ = utf8;
    placeholderLabel_->setString(utf8);
    relayout();
}

void EditBox::setPlaceholderFont(const std::string& family, float size) {
    placeholderLabel_->setSystemFontName(family);
    placeholderLabel_->setSystemFontSize(size);
    relayout();
}

void EditBox::setPlaceholderFontColor(const Color3B& c) {
    placeholderLabel_->setTextColor(Color4B(c.r, c.g, c.b, 255));
}

void EditBox::setMaxLength(int length) {
    if (length <= 0) return;
    maxLength_ = length;
    (void)assign(codePointsOf(text_));
}

// Both labels wrap at the inner width. With a box 60 high the inner height is 40: a label 30 high
// hangs from y = 50, while one 72 high stands on y = 10 and reaches 82, where the clip set in
// visit() cuts off its first lines.
void EditBox::relayout() {
    const Size& box = getContentSize();
    const float innerW = std::max(0.0f, box.width - 2 * kPadX);
    const float innerH = std::max(0.0f, box.height - 2 * kPadY);
    for (Label* label : {textLabel_, placeholderLabel_}) {
        label->setDimensions(innerW, 0);
        label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
        // Top-left while the text fits; once it is taller, its last lines show.
        if (label->getContentSize().height <= innerH) {
            label->setAnchorPoint(Vec2(0, 1));
            label->setPosition(kPadX, box.height - kPadY);
        } else {
            label->setAnchorPoint(Vec2(0, 0));
            label->setPosition(kPadX, kPadY);
        }
    }
    textLabel_->setString(text_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
    // The label was re-measured by setString: place it again for its new height.
    const float h = textLabel_->getContentSize().height;
    if (h <= innerH) {
        textLabel_->setAnchorPoint(Vec2(0, 1));
        textLabel_->setPosition(kPadX, box.height - kPadY);
    } else {
        textLabel_->setAnchorPoint(Vec2(0, 0));
        textLabel_->setPosition(kPadX, kPadY);
    }
}

void EditBox::attachWithIME() {
    if (!isEnabled() || hasFocus()) return;
    // Taking the focus can end another box's editing, whose delegate may remove this box.
    RefPtr<EditBox> self(this);
    dispatcher()->setTextFocus(this);
    caretShown_ = true;
    schedule([this](float dt) { blinkCaret(dt); }, kCaretBlinkSeconds, kCaretKey);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::detachWithIME() {
    // Without the check this call would take the keyboard from whichever other box has it.
    if (hasFocus()) dispatcher()->setTextFocus(nullptr);  // tells didLoseTextFocus
}

bool EditBox::hasFocus() const { return dispatcher()->getTextFocus() == this; }

void EditBox::didLoseTextFocus() {
    // The delegate may drop the last reference to the box, so the caret is stopped before it is
    // told.
    RefPtr<EditBox> self(this);
    caretShown_ = false;
    unschedule(kCaretKey);
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::setEnabled(bool enabled) {
    // Must come first, so that the delegate hears the return while the box is still enabled.
    if (!enabled) detachWithIME();
    Widget::setEnabled(enabled);
}

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> self(this);
    Widget::releaseUpEvent();
    attachWithIME();
}

void EditBox::insertText(const std::string& utf8) {
    if (!isEnabled()) return;
    RefPtr<EditBox> self(this);
    std::u32string cps = codePointsOf(text_);
    if (cps.size() >= size_t(maxLength_)) return;  // full: the input is refused
    // assign() cuts the joined text: with a limit of 5, "abc" plus "defg" becomes "abcde".
    cps += codePointsOf(utf8);
    if (assign(std::move(cps)) && delegate_) delegate_->editBoxTextChanged(this, text_);
    // Shows the caret at once after typing, even if the blink had just hidden it.
    caretShown_ = true;
}

void EditBox::deleteBackward() {
    if (!isEnabled() || text_.empty()) return;
    RefPtr<EditBox> self(this);
    std::u32string cps = codePointsOf(text_);
    // Removes one code point, so a two-byte letter goes whole, but a base letter with a combining
    // mark loses just the mark.
    cps.pop_back();
    if (assign(std::move(cps)) && delegate_) delegate_->editBoxTextChanged(this, text_);
    caretShown_ = true;
}

bool EditBox::containsTouchPoint(const Vec2& scenePoint) const {
    // A part of the box scrolled out of a clipping parent does not count as the box.
    return isVisibleInTree() && hitTest(scenePoint) && isClippingParentContainsPoint(scenePoint);
}

void EditBox::blinkCaret(float) { caretShown_ = !caretShown_; }

void EditBox::visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const Size& box = getContentSize();
    // Everything up to popClip(), caret included, is cut at the box's edge; this hides the
    // overflow that relayout() allows.
    queue.pushClip(world.applyToRect(Rect(0, 0, box.width, box.height)));
    Widget::visit(queue, parentTransform, parentOpacity);
    if (caretShown_ && hasFocus()) {
        // After the last character of the last line.
        const Label* label = text_.empty() ? nullptr : textLabel_;
        const float lineH = FontLibrary::shared().lineHeight(fontName_, fontSize_);
        // Start position for an empty text: the first line, below the top padding.
        float x = kPadX, top = box.height - kPadY;
        if (label) {
            const std::string& shown = label->getShownString();
            const size_t lastBreak = shown.rfind('\n');
            const std::string lastLine = lastBreak == std::string::npos ? shown : shown.substr(lastBreak + 1);
            x += FontLibrary::shared().measure(fontName_, fontSize_, lastLine).width;
            const Rect r = label->getBoundingBox();
            // The label's bottom edge is the bottom of its last line, so subtracting lineH again
            // below puts the caret on that line.
            top = r.getMinY() + lineH;
        }
        DrawCommand caret;
        caret.size = Size(kCaretWidth, lineH);
        // The cap keeps the caret inside the box when a line fills the width: in a box 200 wide it
        // goes no further than x = 194.
        caret.transform = world * AffineTransform::translation(std::min(x, box.width - kPadX / 2), top - lineH);
        const Color4B& c = textLabel_->getTextColor();
        caret.color = Color4B(c.r, c.g, c.b, uint8_t(parentOpacity * float(getOpacity()) + 0.5f));
        queue.add(std::move(caret));
    }
    queue.popClip();
}

void EditBox::draw(RenderQueue& queue, const AffineTransform& transform, float opacity) {
    if (!background_) return;
    const Color3B& c = getColor();
    // The empty rectangle asks for default cap insets, a third of each side.
    addNineSlice(queue, transform, background_.get(), Rect(), getContentSize(),
                 Color4B(c.r, c.g, c.b, uint8_t(opacity * 255.0f + 0.5f)));
}

}  // namespace engine
