#pragma once
// EventDispatcher: hands touches and keys to the listeners of the running scene, topmost
// node first (the reverse of drawing order), and typed text to the one text-input target
// that has focus. The director disables it during scene transitions. Main thread only.
#include <string>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/event/TextInput.h"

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

    // ---- text input ----
    // Gives `target` the focus (null: nobody); a previous holder is told it lost it.
    void setTextFocus(TextInputTarget* target);
    // Drops the focus if `target` holds it, without telling it (a target going away).
    void releaseTextFocus(TextInputTarget* target);
    TextInputTarget* getTextFocus() const { return textFocus_; }
    // True when a target has focus and its node runs in the running scene.
    bool hasActiveTextFocus() const;
    // To the focused target; dropped when there is none. False when dropped.
    bool dispatchText(const std::string& utf8);
    bool dispatchDeleteBackward();

private:
    // Listeners of running nodes, topmost node first.
    std::vector<EventListener*> orderedListeners() const;
    void compact();
    std::vector<EventListener*> listeners_;
    int dispatching_ = 0;
    bool enabled_ = true;
    TextInputTarget* textFocus_ = nullptr;
};

}  // namespace engine
