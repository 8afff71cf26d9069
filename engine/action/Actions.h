#pragma once
// The concrete actions the game uses. Each create() returns an autoreleased action;
// pass it to Node::runAction (or into a Sequence / RepeatForever, which retain it).
#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Animation;
class SpriteFrame;

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_, end_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, delta_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // scale by 1/s over the same duration
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float byX_ = 1, byY_ = 1, startX_ = 1, startY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float by_ = 0, start_ = 0;
};

// Toggles visibility `blinks` times over the duration; restores visibility on stop.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t from_ = 255, to_ = 255;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

// Plays an animation's frames on a sprite. With the animation's restore flag the sprite
// shows its original frame again when the animation ends or is stopped.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_; }

private:
    Animation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    int lastIndex_ = -1;
};

// Runs actions one after the other; time left over from one goes to the next.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> ends_;  // end time of each action
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    ActionInterval* inner_ = nullptr;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Calls back with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

// Moves a ProgressTimer's percentage from its value at the start to `percent`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    void update(float t) override;

private:
    float from_ = 0, to_ = 0;
};

}  // namespace engine
