/*
 * Turns touches from the event dispatcher into highlight state and callback phases for one scene
 * node. The dispatcher calls lambdas that forward to the virtual onTouch handlers; each handler
 * first passes the phase up the chain of widget ancestors, then runs this widget's own callback.
 * An ancestor may interrupt the touch during that first step, so the handlers read the shared
 * highlight and interruption flags only afterwards. The listener exists only while touch is
 * enabled, and cleanup drops it until the next onEnter.
 */
#include "engine/ui/Widget.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

namespace engine {

Widget* Widget::create() {
    auto* widget = new Widget;
    widget->init();
    widget->autorelease();
    return widget;
}

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

// The listener's lambdas hold a raw pointer to this widget, so it must leave the dispatcher before
// the widget is gone. After cleanup() the pointer is null and nothing is left to do here.
Widget::~Widget() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

bool Widget::init() { return true; }

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
        highlighted_ = false;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::registerTouchListener() {
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    // This reference is the widget's own, so listener_ stays valid after the dispatcher lets go of
    // it; each path that drops the listener must release it once.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter() {
    // A widget cleaned up and added again gets its listener back.
    if (touchEnabled_) registerTouchListener();
    Node::onEnter();
}

void Widget::cleanup() {
    Node::cleanup();  // the dispatcher drops this node's listeners
    if (listener_) {
        listener_->release();
        // registerTouchListener() returns early on a non-null pointer, so without this reset a
        // widget added again would stay deaf to touches.
        listener_ = nullptr;
    }
    highlighted_ = false;
}

bool Widget::hitTest(const Vec2& scenePoint) const {
    const Vec2 local = convertToNodeSpace(scenePoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

// Each clipping ancestor tests the same scene point in its own space, and one miss is enough to
// refuse it.
bool Widget::isClippingParentContainsPoint(const Vec2& scenePoint) const {
    for (Widget* parent = getWidgetParent(); parent; parent = parent->getWidgetParent())
        if (parent->isClippingEnabled() && !parent->hitTest(scenePoint)) return false;
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

// The sender stays the widget that holds the touch however far up the phase travels; an override
// that does not pass it on ends the climb.
void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree()) return false;
    const Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    // Holds this widget across the callbacks, which may replace the scene.
    RefPtr<Widget> self(this);
    // Both flags are set before the ancestors hear BEGAN, so an interruption made there is not
    // overwritten.
    highlighted_ = true;
    interrupted_ = false;
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    fireTouchCallback(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    const Vec2 p = touch->getLocation();
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    // A parent that took the touch over (a list that scrolls) keeps the highlight off.
    if (!interrupted_) highlighted_ = hitTest(p) && isClippingParentContainsPoint(p);
    fireTouchCallback(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // The release point is not tested again: the last move decides. Press inside, drag out and let
    // go gives highlighted_ false, so the callback hears CANCELED, not ENDED. The result is kept
    // in a local because both flags are reset before the callback runs.
    const bool wasHighlighted = highlighted_ && !interrupted_;
    highlighted_ = false;
    interrupted_ = false;
    if (wasHighlighted)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> self(this);
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    highlighted_ = false;
    interrupted_ = false;
    cancelUpEvent();
}

void Widget::releaseUpEvent() { fireTouchCallback(TouchEventType::ENDED); }

void Widget::cancelUpEvent() { fireTouchCallback(TouchEventType::CANCELED); }

void Widget::fireTouchCallback(TouchEventType type) {
    if (touchCallback_) touchCallback_(this, type);
}

}  // namespace engine
