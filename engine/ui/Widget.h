#pragma once
// Widget: a node that takes touches by itself. A touch-enabled widget has a one-by-one
// touch listener registered with scene-graph priority on itself, in the same event
// dispatcher as the scenes' listeners, so the widget drawn on top hears a touch first and
// a layer below hears only the touches no widget claimed (a widget that claims a touch
// swallows it).
//
// A widget claims a touch that begins inside its box while it is enabled, touch-enabled
// and visible with all its ancestors, and inside the box of every clipping ancestor.
// While it holds a touch it is "highlighted" as long as the touch stays on it; each phase
// is first offered to the nearest widget ancestor (interceptTouchEvent), which is how a
// list scrolls under its items and cancels their highlight.
//
// The widget's own touch callback receives every phase (BEGAN 0, MOVED 1, ENDED 2,
// CANCELED 3). Main thread only; the scene graph owns widgets as it owns any node.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Event;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // A disabled widget takes no touches (and a button shows greyed).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the widget listens to touches at all.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether a claimed touch goes no further down the scene graph (on by default).
    void setSwallowTouches(bool swallow);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // An ancestor takes over the touch this widget holds (a list that starts to scroll):
    // the widget stays unhighlighted until the touch ends, and the end counts as cancelled.
    void interruptTouch() {
        highlighted_ = false;
        interrupted_ = true;
    }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // The point (scene coordinates) lies in this widget's content box.
    virtual bool hitTest(const Vec2& scenePoint) const;
    // The point lies inside the clipping box of every clipping ancestor.
    bool isClippingParentContainsPoint(const Vec2& scenePoint) const;
    // Whether this widget clips what it draws (and what can be touched) to its box.
    virtual bool isClippingEnabled() const { return false; }
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    void onEnter() override;
    void cleanup() override;
    std::string getClassName() const override { return "Widget"; }

protected:
    Widget();
    // A descendant's touch, before the descendant handles it. The default passes it on to
    // the next widget ancestor.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The touch ended on the widget (still highlighted) / away from it or was cancelled.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    void fireTouchCallback(TouchEventType type);

private:
    void registerTouchListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool interrupted_ = false;
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained by the dispatcher
    TouchCallback touchCallback_;
};

}  // namespace engine
