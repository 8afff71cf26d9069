#pragma once
// ListView: a box that shows a row (horizontal) or a column (vertical) of widget items,
// scrolled by dragging. Items stand one after another along the scroll axis with the items
// margin between them, centred across it; a vertical list starts showing its first item at
// the top, a horizontal one at the left. The list clips what it draws, and what can be
// touched, to its box.
//
// Touches: the list hears touches on its box, its own and those its items (buttons) claim,
// which they pass up to it. A touch that moves along the scroll axis by more than
// kScrollStartDistance (list units) scrolls the list and takes the touch away from the item
// (a button under it does not click); a touch that does not scroll selects the item it
// began on when it ends on that item: the item-selected callback hears
// ON_SELECTED_ITEM_START (0) when the touch begins on an item and ON_SELECTED_ITEM_END (1)
// when the selection is made; getCurSelectedIndex() tells which item.
//
// Motion: after a drag the list glides on and slows down; with bounce on, it may be pulled
// beyond either end (with resistance) and springs back when let go; with bounce off it
// stops at the ends. All motion runs on the frame loop's dt (a callback scheduled on the
// list), never on the wall clock. jumpToItem places an item at once, without animation;
// with bounce on it places it exactly even beyond an end, and the list springs back only
// after the next touch.
//
// A thin scroll bar shows along the bottom (horizontal) or right edge (vertical), set off
// from the corner by the scroll bar position, while the list moves, fading out after.
// Ownership: the list's inner container owns the items; getItems() only refers to them.
// Main thread only.
#include <deque>
#include <functional>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace engine {

class ListView : public Widget {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    enum class ScrollEventType { SCROLLING = 0, BOUNCED = 1, SCROLL_ENDED = 2 };
    using ItemSelectedCallback = std::function<void(Ref* sender, EventType type)>;
    using ScrollCallback = std::function<void(Ref* sender, ScrollEventType type)>;

    static constexpr float kScrollStartDistance = 10.0f;

    static ListView* create();
    ~ListView() override;
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    // Distance of the scroll bar from the list's corner, in list units, on each axis.
    void setScrollBarPositionFromCorner(const Vec2& offset) { scrollBarCorner_ = offset; }
    const Vec2& getScrollBarPositionFromCorner() const { return scrollBarCorner_; }
    void setContentSize(const Size& size) override;

    // Items, in list order. The list retains them through its inner container.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    Widget* getItem(int index) const;
    // The item's position in the list, or -1.
    int getIndex(const Widget* item) const;
    // The item chosen by the last selection (or touched by the last selection start); -1 before any.
    int getCurSelectedIndex() const { return curSelected_; }

    // Puts the point `itemAnchorPoint` of item `index` on the point `positionRatioInView` of
    // the list's box at once (both as fractions, (0.5, 0.5) the centres). Ignored for an
    // index outside the list.
    void jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    Layout* getInnerContainer() const { return inner_; }
    const Vec2& getInnerContainerPosition() const;
    // True while a drag, a glide or a spring-back moves the list.
    bool isScrolling() const { return dragging_ || settling_; }

    void addEventListener(ItemSelectedCallback callback) { selectedCallback_ = std::move(callback); }
    void addScrollViewEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    bool isClippingEnabled() const override { return clipping_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    void onEnter() override;
    void visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity) override;
    std::string getClassName() const override { return "ListView"; }

protected:
    ListView();
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    bool horizontal() const { return direction_ == Direction::HORIZONTAL; }
    // The touch's coordinate along the scroll axis, in list units.
    float axisOf(Touch* touch) const;
    // The item that holds `node` (or is it), as an index, or -1.
    int itemIndexOf(const Node* node) const;
    int itemAt(const Vec2& scenePoint) const;

    void handlePress(Touch* touch, int item);
    void handleMove(Touch* touch, Widget* sender);
    void handleRelease(Touch* touch);
    void handleCancel();

    void relayout();
    // The inner container's position along the axis, and its allowed range.
    float offset() const;
    void setOffset(float value);
    float minOffset() const;
    float maxOffset() const { return 0; }
    float outOfBounds() const;  // signed distance beyond the nearest end, 0 within
    void step(float dt);
    void fireScroll(ScrollEventType type);
    void drawScrollBar(RenderQueue& queue, const AffineTransform& world, float opacity) const;

    Layout* inner_ = nullptr;
    std::vector<Widget*> items_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool clipping_ = true;
    float margin_ = 0;
    bool scrollBarEnabled_ = true;
    Vec2 scrollBarCorner_{10, 10};
    float scrollBarAlpha_ = 0;  // 0..1
    float laidOutBoxHeight_ = 0;  // the box height at the last layout

    int curSelected_ = -1;
    ItemSelectedCallback selectedCallback_;
    ScrollCallback scrollCallback_;

    // The touch in progress.
    bool touching_ = false;
    bool dragging_ = false;  // moved beyond kScrollStartDistance
    int pressedItem_ = -1;
    float pressAxis_ = 0, lastAxis_ = 0;
    struct Sample {
        double time;
        float axis;
    };
    std::deque<Sample> samples_;
    // Motion after the touch.
    bool settling_ = false;
    float velocity_ = 0;  // list units per second along the axis
    double time_ = 0;     // sum of the frame dts the list has seen
};

}  // namespace engine
