#pragma once
// Action: something a node does over time (move, scale, blink, play frames, call back).
// Actions are run through Node::runAction and stepped by the ActionManager once a frame
// with the frame's dt; the manager owns (retains) an action while it runs and releases it
// when it is done or removed. An action refers to its target without owning it.
// Main thread only.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state at normalized time t (0 start, 1 end).
    virtual void update(float t) { (void)t; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known duration (seconds; 0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // A fresh, unstarted copy.
    virtual FiniteTimeAction* clone() const = 0;
    // The opposite action, for those that have one (scale-by, rotate-by, move-by); else a clone.
    virtual FiniteTimeAction* reverse() const { return clone(); }

protected:
    float duration_ = 0;
};

// Base of actions that take time: maps the elapsed time onto update(t).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

// Base of actions that happen at once (call-back, remove-self, show, hide).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
