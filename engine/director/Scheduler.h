#pragma once
// Scheduler: per-node timed callbacks (a node's update and named callbacks), each at an
// interval of its own, stepped once a frame by the director with the frame's dt. A
// callback of a node that is not running waits. Callbacks fire in the order they were
// scheduled. Safe against (un)scheduling from inside a callback. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    // interval 0: every frame. repeatOnce: fires once after `interval`, then is removed.
    void schedule(Node* target, const std::string& key, float interval, std::function<void(float)> callback,
                  bool repeatOnce = false);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(const Node* target, const std::string& key) const;
    void update(float dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        double interval;
        double elapsed;
        std::function<void(float)> callback;
        bool once;
        bool removed;
    };
    void compact();
    std::vector<Timer> timers_;
    int updating_ = 0;
};

}  // namespace engine
