#pragma once
// EventDispatcher: hands touches and keys to the listeners of the running scene, topmost
// node first (the reverse of drawing order). The director disables it during scene
// transitions. Main thread only.
#include <vector>

#include "engine/event/EventListener.h"

namespace engine {

class Node;

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouch(TouchPhase phase, Touch* touch);
    void dispatchKey(KeyCode code, bool pressed);

private:
    // Listeners of running nodes, topmost node first.
    std::vector<EventListener*> orderedListeners() const;
    void compact();
    std::vector<EventListener*> listeners_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
