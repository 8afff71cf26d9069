#pragma once
// Event listeners bound to a node ("scene-graph priority"): the node that is drawn on top
// hears an event first. A listener acts only while its node is running, and goes when its
// node is cleaned up or destroyed.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    Node* getAssociatedNode() const { return node_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
};

// One touch at a time: onTouchBegan returning true claims the touch, so that its moves and
// its end come to this listener; with swallowing on, a claimed touch goes no further.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
