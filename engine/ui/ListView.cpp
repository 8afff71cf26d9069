/*
 * Lines up child widgets in an inner container and scrolls by moving that container along one
 * axis. Touches on the list itself arrive through onTouch...(), touches on its items through
 * interceptTouchEvent(), and both end in the same handlePress(), handleMove(), handleRelease() and
 * handleCancel(). A drag moves the container directly; a release sets settling_ and perhaps
 * velocity_, and step() then runs the glide, the spring-back and the final SCROLL_ENDED. Positions
 * are the container's offset, between minOffset() and maxOffset(), and touch samples are timed by
 * time_, which step() advances.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"
#include "engine/render/RenderQueue.h"

namespace engine {

namespace {
const char* const kStepKey = "ListView.step";
// Glide: the speed falls by e^(-rate * t); beyond an end it falls much faster.
constexpr float kGlideDecayRate = 3.0f;
// In 0.1 seconds the speed falls to about 74% inside the range (e^-0.3) but to about 14% beyond an
// end (e^-2).
constexpr float kOutOfBoundsDecayRate = 20.0f;
// An exponential decay never reaches zero, so below this speed the glide is taken as finished.
constexpr float kMinGlideSpeed = 20.0f;   // list units per second
// With the decay rate of 3, the fastest glide covers about 3000 / 3 = 1000 units.
constexpr float kMaxGlideSpeed = 3000.0f;
constexpr double kVelocityWindow = 0.1;   // seconds of touch movement that set the glide speed
// Spring-back: each second closes the gap by this rate (a fraction per frame of rate * dt).
constexpr float kSpringRate = 12.0f;
// The spring closes a fraction of the gap each frame; below this distance the list is put exactly
// on its end.
constexpr float kSpringSnap = 0.5f;       // list units
// A drag beyond an end moves the list by this fraction of the finger's movement.
constexpr float kOverDragResistance = 0.5f;
// Scroll bar: thickness and shortest length in list units, fade-out after motion, colour.
constexpr float kScrollBarThickness = 4.0f;
constexpr float kScrollBarMinLength = 16.0f;
constexpr float kScrollBarFadeSeconds = 0.5f;
const Color3B kScrollBarColor{52, 65, 85};
constexpr float kScrollBarAlpha = 0.63f;
}  // namespace

ListView* ListView::create() {
    auto* list = new ListView;
    list->init();
    list->autorelease();
    return list;
}

ListView::ListView() {
    setAnchorPoint(Vec2(0, 0));
    setTouchEnabled(true);
}

ListView::~ListView() {
    if (inner_) inner_->release();
}

bool ListView::init() {
    // A second call must not add a second container.
    if (inner_) return true;
    inner_ = Layout::create();
    // The list's own reference, besides the one as a child; the destructor releases it.
    inner_->retain();
    addChild(inner_);
    relayout();
    return true;
}

void ListView::onEnter() {
    Widget::onEnter();
    // Runs while the list rests too, because time_ has to advance for the samples of the next
    // touch.
    schedule([this](float dt) { step(dt); }, 0, kStepKey);
}

// ---- settings and items ----------------------------------------------------------------------

void ListView::setDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    // The old offset belongs to the other axis and would leave the content shifted sideways.
    if (inner_) inner_->setPosition(0, 0);
    relayout();
    if (!horizontal()) setOffset(minOffset());  // a vertical list starts at its top
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    relayout();
}

void ListView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    relayout();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, int(items_.size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    // An item that already has a parent is refused, as is any item before init() has made the
    // container.
    if (!item || item->getParent() || !inner_) return;
    // An index out of range goes to the nearest end: -1 inserts first, 99 in a list of 3 appends.
    index = std::clamp(index, 0, int(items_.size()));
    inner_->addChild(item);
    items_.insert(items_.begin() + index, item);
    relayout();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) return;
    // The item leaves items_ before removeChild() may destroy it, so relayout() does not touch a
    // dead widget.
    items_.erase(items_.begin() + index);
    if (curSelected_ >= int(items_.size())) curSelected_ = -1;
    // Indices may have shifted, so a press still under way must not select on release.
    pressedItem_ = -1;
    inner_->removeChild(item);
    relayout();
}

void ListView::removeAllItems() {
    while (!items_.empty()) removeItem(int(items_.size()) - 1);
}

Widget* ListView::getItem(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)] : nullptr;
}

int ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

// Climbs from the touched widget to the direct child of the container, so that a button deep
// inside an item counts as that item. Gives -1 for the list itself and for nodes outside it.
int ListView::itemIndexOf(const Node* node) const {
    for (; node && node != this; node = node->getParent())
        if (node->getParent() == inner_) return getIndex(dynamic_cast<const Widget*>(node));
    return -1;
}

int ListView::itemAt(const Vec2& scenePoint) const {
    // Items scrolled out of view still have positions; testing the list's own area first keeps
    // them from being hit.
    if (!hitTest(scenePoint)) return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->hitTest(scenePoint)) return int(i);
    return -1;
}

// ---- layout --------------------------------------------------------------------------------------

void ListView::relayout() {
    if (!inner_) return;
    const Size box = getContentSize();
    float length = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rect r = items_[i]->getBoundingBox();
        // The margin goes between items, not around them: three items of 40 with a margin of 10
        // take 140.
        length += (horizontal() ? r.size.width : r.size.height) + (i ? margin_ : 0);
    }
    // How far the view's top stands below the content's top, before this layout.
    const float fromTop = inner_->getContentSize().height + inner_->getPositionY() - laidOutBoxHeight_;
    laidOutBoxHeight_ = box.height;
    // The container is never smaller than the view, so short content gives minOffset() = 0 and
    // does not scroll.
    const Size innerSize = horizontal() ? Size(std::max(box.width, length), box.height)
                                        : Size(box.width, std::max(box.height, length));
    inner_->setContentSize(innerSize);

    // Along the axis from the start (left, or top), centred across it.
    float along = horizontal() ? 0 : innerSize.height;
    for (Widget* item : items_) {
        const Rect r = item->getBoundingBox();
        Vec2 p = item->getPosition();
        if (horizontal()) {
            // Moves the item by the distance from its present edge to the wanted one, so its
            // anchor point does not matter. Vertically, with along = 200, an item whose top is at
            // 40 moves up by 160.
            p.x += along - r.getMinX();
            p.y += innerSize.height / 2 - r.getMidY();
            along += r.size.width + margin_;
        } else {
            p.y += along - r.getMaxY();
            p.x += innerSize.width / 2 - r.getMidX();
            along -= r.size.height + margin_;
        }
        item->setPosition(p);
    }
    // A vertical list keeps the same part in view (from the top) when its box or its
    // content grows or shrinks.
    if (!horizontal()) inner_->setPosition(inner_->getPositionX(), box.height - innerSize.height + fromTop);
}

const Vec2& ListView::getInnerContainerPosition() const { return inner_->getPosition(); }

float ListView::offset() const { return horizontal() ? inner_->getPositionX() : inner_->getPositionY(); }

void ListView::setOffset(float value) {
    if (horizontal())
        inner_->setPosition(value, inner_->getPositionY());
    else
        inner_->setPosition(inner_->getPositionX(), value);
}

// A view of 100 over content of 300 gives -200. A vertical list shows its top at this offset, a
// horizontal one its right end.
float ListView::minOffset() const {
    const Size box = getContentSize(), inner = inner_->getContentSize();
    return std::min(0.0f, horizontal() ? box.width - inner.width : box.height - inner.height);
}

// Signed overshoot: positive past maxOffset(), negative past minOffset(), 0 in range. With a
// minimum of -200, an offset of -230 gives -30.
float ListView::outOfBounds() const {
    const float o = offset();
    if (o > maxOffset()) return o - maxOffset();
    if (o < minOffset()) return o - minOffset();
    return 0;
}

void ListView::jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    Widget* item = getItem(index);
    if (!item) return;
    const Rect r = item->getBoundingBox();  // in the inner container
    const Size box = getContentSize();
    // Brings the item's anchor point to the given point of the view. For a view 100 high and an
    // item 40 high at y = 160, ratios of 0.5 for both give 50 - 180 = -130.
    float target = horizontal() ? box.width * positionRatioInView.x - (r.getMinX() + r.size.width * itemAnchorPoint.x)
                                : box.height * positionRatioInView.y - (r.getMinY() + r.size.height * itemAnchorPoint.y);
    if (!bounce_) target = std::clamp(target, minOffset(), maxOffset());
    // Ends any glide or spring-back, which would otherwise carry the list away from the item.
    velocity_ = 0;
    settling_ = false;
    setOffset(target);
}

// ---- touches ------------------------------------------------------------------------------------

float ListView::axisOf(Touch* touch) const {
    // Measured in the list's space, not the container's, which moves under the finger during a
    // drag.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    return horizontal() ? p.x : p.y;
}

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    handlePress(touch, itemAt(touch->getLocation()));
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    // The scroll callback may remove the list, and the base class is still to be called.
    RefPtr<ListView> self(this);
    // The list is itself the touched widget here, so there is no child to interrupt.
    handleMove(touch, nullptr);
    Widget::onTouchMoved(touch, event);
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ListView> self(this);
    handleRelease(touch);
    Widget::onTouchEnded(touch, event);
}

void ListView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ListView> self(this);
    handleCancel();
    Widget::onTouchCancelled(touch, event);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<ListView> self(this);
    switch (type) {
        case TouchEventType::BEGAN: handlePress(touch, itemIndexOf(sender)); break;
        case TouchEventType::MOVED: handleMove(touch, sender); break;
        case TouchEventType::ENDED: handleRelease(touch); break;
        case TouchEventType::CANCELED: handleCancel(); break;
    }
    // Passes the touch on after handling it, so that widget ancestors hear of it as well.
    Widget::interceptTouchEvent(type, sender, touch);
}

// Pressing a moving list stops it where it is: the speed is cleared and step() does nothing while
// touching_ is set. The item counts as selected from the press on, before it is known whether the
// touch will scroll.
void ListView::handlePress(Touch* touch, int item) {
    touching_ = true;
    dragging_ = false;
    settling_ = false;
    velocity_ = 0;
    pressAxis_ = lastAxis_ = axisOf(touch);
    samples_.clear();
    samples_.push_back({time_, pressAxis_});
    pressedItem_ = item;
    if (item >= 0) {
        curSelected_ = item;
        if (selectedCallback_) selectedCallback_(this, EventType::ON_SELECTED_ITEM_START);
    }
}

void ListView::handleMove(Touch* touch, Widget* sender) {
    if (!touching_) return;
    const float a = axisOf(touch);
    float delta = a - lastAxis_;
    // Updated even before the drag starts, so the list does not jump by the distance covered up to
    // the threshold.
    lastAxis_ = a;
    // Samples older than twice the velocity window are dropped as new ones come, which keeps a
    // long drag from growing the queue without end.
    samples_.push_back({time_, a});
    while (samples_.size() > 2 && samples_.front().time < time_ - 2 * kVelocityWindow) samples_.pop_front();

    if (!dragging_ && std::fabs(a - pressAxis_) > kScrollStartDistance) {
        dragging_ = true;
        pressedItem_ = -1;  // a touch that scrolls selects nothing
        if (sender && sender != this) sender->interruptTouch();
    }
    if (!dragging_ || delta == 0) return;
    // Applies if the list is already out of range before this move: 10 units of finger movement
    // then shift it by 5.
    if (bounce_ && outOfBounds() != 0) delta *= kOverDragResistance;
    float target = offset() + delta;
    if (!bounce_) target = std::clamp(target, minOffset(), maxOffset());
    setOffset(target);
    fireScroll(ScrollEventType::SCROLLING);
}

void ListView::handleRelease(Touch* touch) {
    if (!touching_) return;
    touching_ = false;
    // Set after a tap too, so a list caught beyond its end and let go springs back.
    settling_ = true;
    if (dragging_) {
        // Speed comes from the last 0.1 seconds only, so a finger that rests before lifting gives
        // no glide. Samples of 50 at 1.00 s and 80 at 1.05 s give 30 / 0.05 = 600 units per
        // second.
        dragging_ = false;
        while (!samples_.empty() && samples_.front().time < time_ - kVelocityWindow) samples_.pop_front();
        velocity_ = 0;
        if (samples_.size() >= 2) {
            const double span = samples_.back().time - samples_.front().time;
            // Samples taken between two steps share the same time_, which would mean dividing by
            // zero.
            if (span > 0)
                velocity_ = std::clamp(float((samples_.back().axis - samples_.front().axis) / span), -kMaxGlideSpeed,
                                       kMaxGlideSpeed);
        }
        return;
    }
    const int item = pressedItem_;
    pressedItem_ = -1;
    // The finger must lift over the item it pressed; after a drag pressedItem_ is -1 and this code
    // is not reached.
    if (item >= 0 && itemAt(touch->getLocation()) == item) {
        curSelected_ = item;
        if (selectedCallback_) selectedCallback_(this, EventType::ON_SELECTED_ITEM_END);
    }
}

// velocity_ is still 0 from the press, so a cancelled touch leads to no glide, just a spring-back
// if one is needed.
void ListView::handleCancel() {
    touching_ = false;
    dragging_ = false;
    pressedItem_ = -1;
    settling_ = true;
}

// ---- motion -------------------------------------------------------------------------------------

void ListView::fireScroll(ScrollEventType type) {
    if (scrollCallback_) scrollCallback_(this, type);
}

void ListView::step(float dt) {
    time_ += dt;
    if (isScrolling())
        scrollBarAlpha_ = 1;
    else
        scrollBarAlpha_ = std::max(0.0f, scrollBarAlpha_ - dt / kScrollBarFadeSeconds);
    // Motion waits until the finger is up.
    if (touching_ || !settling_) return;

    RefPtr<ListView> self(this);  // the callbacks may remove the list
    if (velocity_ != 0) {
        float target = offset() + velocity_ * dt;
        if (!bounce_) {
            const float clamped = std::clamp(target, minOffset(), maxOffset());
            // Without bounce, reaching an end stops the glide there.
            if (clamped != target) velocity_ = 0;
            target = clamped;
        }
        setOffset(target);
        const float rate = outOfBounds() != 0 ? kOutOfBoundsDecayRate : kGlideDecayRate;
        // The factor depends on elapsed time, so two short frames slow the glide as much as one
        // long frame of the same total.
        velocity_ *= std::exp(-rate * dt);
        if (std::fabs(velocity_) < kMinGlideSpeed) velocity_ = 0;
        fireScroll(ScrollEventType::SCROLLING);
        // The spring-back waits for the glide to run out; the two do not act in the same step.
        return;
    }
    const float out = outOfBounds();
    if (out != 0) {
        // At 60 frames a second the gap shrinks by a fifth each frame, 30 to 24. The cap at 1
        // keeps a long frame from throwing the list past the end to the other side.
        const float left = out * (1.0f - std::min(1.0f, kSpringRate * dt));
        const float end = out > 0 ? maxOffset() : minOffset();
        if (std::fabs(left) < kSpringSnap) {
            setOffset(end);
            fireScroll(ScrollEventType::SCROLLING);
            fireScroll(ScrollEventType::BOUNCED);
        } else {
            setOffset(end + left);
            fireScroll(ScrollEventType::SCROLLING);
        }
        return;
    }
    // Cleared before the callback, so that motion started from inside it is not cancelled
    // afterwards.
    settling_ = false;
    fireScroll(ScrollEventType::SCROLL_ENDED);
}

// ---- drawing ------------------------------------------------------------------------------------

void ListView::visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const Size& box = getContentSize();
    if (clipping_) queue.pushClip(world.applyToRect(Rect(0, 0, box.width, box.height)));
    Widget::visit(queue, parentTransform, parentOpacity);
    // Drawn after the items to lie on top of them, and before popClip() to stay within the view.
    drawScrollBar(queue, world, parentOpacity * float(getOpacity()) / 255.0f);
    if (clipping_) queue.popClip();
}

void ListView::drawScrollBar(RenderQueue& queue, const AffineTransform& world, float opacity) const {
    if (!scrollBarEnabled_ || scrollBarAlpha_ <= 0) return;
    const Size box = getContentSize(), inner = inner_->getContentSize();
    const float view = horizontal() ? box.width : box.height;
    const float content = horizontal() ? inner.width : inner.height;
    // Content that fits the view needs no bar.
    if (content <= view || view <= 0) return;
    const float track = view - 2 * (horizontal() ? scrollBarCorner_.x : scrollBarCorner_.y);
    if (track <= 0) return;
    // A view of 100 with corner distances of 5 has a track of 90; over content of 300 the bar is
    // 90 * 100 / 300 = 30 long.
    const float length = std::max(kScrollBarMinLength, track * view / content);
    // Fraction scrolled from the start (the left, or the top): 0 there, 1 at the other end.
    const float range = -minOffset();
    // The clamp holds the bar at the end of its track while the list is pulled beyond its range.
    // Vertically, offset -150 with a minimum of -200 gives 50 / 200 = 0.25.
    const float t = range > 0 ? std::clamp(horizontal() ? -offset() / range : (offset() - minOffset()) / range, 0.0f, 1.0f)
                              : 0.0f;
    // Since y grows upwards, the vertical case uses 1 - t: with the track of 90, the bar of 30 and
    // t = 0.25, along is 5 + 60 * 0.75 = 50.
    const float along = horizontal() ? scrollBarCorner_.x + (track - length) * t
                                     : scrollBarCorner_.y + (track - length) * (1 - t);

    DrawCommand cmd;
    if (horizontal()) {
        cmd.size = Size(length, kScrollBarThickness);
        cmd.transform = world * AffineTransform::translation(along, scrollBarCorner_.y);
    } else {
        cmd.size = Size(kScrollBarThickness, length);
        cmd.transform =
            world * AffineTransform::translation(box.width - scrollBarCorner_.x - kScrollBarThickness, along);
    }
    cmd.color = Color4B(kScrollBarColor.r, kScrollBarColor.g, kScrollBarColor.b,
                        uint8_t(255.0f * kScrollBarAlpha * scrollBarAlpha_ * opacity + 0.5f));
    queue.add(std::move(cmd));
}

}  // namespace engine
