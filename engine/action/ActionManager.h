#pragma once
// ActionManager: steps every running action once a frame, in the order the actions were
// started. Actions of nodes that are not running (not in the running scene) wait.
// Safe against actions that start, stop or remove nodes from inside their own step.
// Main thread only.
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    void compact();
    std::vector<Entry> entries_;
    int updating_ = 0;
};

}  // namespace engine
