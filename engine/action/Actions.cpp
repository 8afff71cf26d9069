/*
 * Implements the actions that change a node over time or at once. ActionInterval::step turns
 * elapsed seconds into a fraction from 0 to 1 and passes it to update, where the concrete action
 * computes a state, mostly from values noted in startWithTarget. So startWithTarget must come
 * before step, and stop comes last, since it clears target_. Sequence and RepeatForever hold
 * references to other actions and drive them: Sequence through update, with times it works out
 * itself, RepeatForever by stepping and restarting. The clone functions here go through create, so
 * a copy carries the settings but no progress.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
// Tolerance for time sums of float frame steps (40 steps of 0.025 s make 1 s).
constexpr double kTimeEpsilon = 1e-6;

template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

// ---- bases ------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // With a duration of 2 s, 0.5 s elapsed gives t = 0.25. A zero duration gives 1 at once, which
    // also avoids the division. A ratio within kTimeEpsilon of 1 is passed on as exactly 1, so the
    // end value is hit and not narrowly missed.
    const double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    update(float(t + kTimeEpsilon >= 1.0 ? 1.0 : t));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, so a call-back that asks isDone() already gets true. A Sequence does not
    // call step on its parts, so there done_ stays false and ends_ decides instead.
    done_ = true;
    update(1);
}

// ---- movement, scale, rotation ------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo;
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy;
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, delta_ * -1.0f); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Noted anew at each start, so under RepeatForever the rounds add up: with a delta of 10 the
    // second round runs from 10 to 20 past the first start.
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo;
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy;
    a->initWithDuration(duration);
    a->byX_ = scaleX;
    a->byY_ = scaleY;
    return autoreleased(a);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
ScaleBy* ScaleBy::reverse() const {
    // Undoes the factor: 1.5 takes a scale of 2 to 3, and 1 / 1.5 takes 3 back to 2. A factor of 0
    // has no inverse and stays 0.
    return create(duration_, byX_ != 0 ? 1.0f / byX_ : 0.0f, byY_ != 0 ? 1.0f / byY_ : 0.0f);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
    if (!target_) return;
    const float endX = startX_ * byX_, endY = startY_ * byY_;
    target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy;
    a->initWithDuration(duration);
    a->by_ = degrees;
    return autoreleased(a);
}
RotateBy* RotateBy::clone() const { return create(duration_, by_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -by_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + by_ * t);
}

// ---- visibility and opacity ------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink;
    a->initWithDuration(duration);
    // At least one blink, since update divides by blinks_.
    a->blinks_ = std::max(1, blinks);
    return autoreleased(a);
}
Blink* Blink::clone() const { return create(duration_, blinks_); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    if (!target_) return;
    // A blink is hidden in the first half of its slice and shown in the second: with 2 blinks a
    // slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    const float slice = 1.0f / float(blinks_);
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}
void Blink::stop() {
    // Must come before ActionInterval::stop, which clears target_. The node gets back the
    // visibility noted at the start, whichever half the blink ended in.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo;
    a->initWithDuration(duration);
    a->to_ = opacity;
    return autoreleased(a);
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // Rounded to the nearest step: 255 to 0 at t = 0.5 gives 127.5 and sets 128. The difference is
    // taken in float, so a downward fade gets a negative one.
    if (target_) target_->setOpacity(uint8_t(std::lround(from_ + (float(to_) - from_) * t)));
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime;
    a->initWithDuration(duration);
    return autoreleased(a);
}
DelayTime* DelayTime::clone() const { return create(duration_); }

// ---- frame animation ---------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate;
    a->animation_ = animation;
    // The animation is shared with clones, so each Animate holds its own reference and releases it
    // in the destructor. Without an animation the duration is 0 and update does nothing.
    if (animation) animation->retain();
    a->initWithDuration(animation ? animation->getDuration() : 0);
    return autoreleased(a);
}
Animate::~Animate() {
    if (animation_) animation_->release();
    if (originalFrame_) originalFrame_->release();
}
Animate* Animate::clone() const { return create(animation_); }
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has this index, so the first update sets one even when it is frame 0.
    lastIndex_ = -1;
    // RepeatForever starts its inner action again without stop(), so a frame kept by the last
    // start may still be held here.
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (animation_ && animation_->getRestoreOriginalFrame()) {
            originalFrame_ = sprite->getSpriteFrame();
            if (originalFrame_) originalFrame_->retain();
        }
    }
}
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    // Frames share the duration equally; the last frame holds at t == 1.
    const int n = int(frames.size());
    // With 4 frames t = 0.5 gives index 2, and t = 1 gives 4, which is cut to 3. The epsilon keeps
    // a t that falls just short of a frame's border from showing the previous frame once more.
    const int index = std::min(n - 1, int(std::floor(double(t) * n + kTimeEpsilon)));
    if (index != lastIndex_) {
        lastIndex_ = index;
        sprite->setSpriteFrame(frames[size_t(index)]);
    }
}
void Animate::stop() {
    if (originalFrame_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_);
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    ActionInterval::stop();
}

// ---- composition ---------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* s = new Sequence;
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        // ends_ holds running sums in seconds: parts of 0.5, 0 and 1 give 0.5, 0.5 and 1.5. Null
        // parts are left out of both lists, so their indexes keep matching.
        total += a->getDuration();
        s->ends_.push_back(total);
    }
    s->initWithDuration(float(total));
    return autoreleased(s);
}
Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return create(copies);
}
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) copies.push_back((*it)->reverse());
    return create(copies);
}
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}
void Sequence::update(float t) {
    Node* target = target_;
    if (!target) return;
    // With parts of 0.5, 0 and 1 s, t = 0.5 makes now 0.75: the first two parts are finished and
    // the third is updated with (0.75 - 0.5) / 1 = 0.25. At t = 1 all that is left is finished,
    // whatever rounding did to the sums.
    const double now = double(t) * duration_;
    // Finish every action whose end has been reached, then advance the current one.
    while (current_ < actions_.size() && (ends_[current_] <= now + kTimeEpsilon || t >= 1.0f)) {
        FiniteTimeAction* a = actions_[current_];
        // A part that a long frame jumps over, or one of zero length, still gets its start,
        // update(1) and stop, so call-backs run and end states are set.
        if (!currentStarted_) a->startWithTarget(target);
        a->update(1);
        a->stop();
        ++current_;
        currentStarted_ = false;
        if (!target_) return;  // stopped from inside a call-back
    }
    if (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double d = a->getDuration();
        a->update(d > 0 ? float(std::min(1.0, (now - begin) / d)) : 1.0f);
    }
}
void Sequence::stop() {
    // Earlier parts were stopped when they ended and later ones have not started, so this is the
    // one that may need it.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    auto* r = new RepeatForever;
    r->inner_ = inner;
    if (inner) inner->retain();
    r->autorelease();
    return r;
}
RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}
void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // Carry the time past the end of one round into the next; at most a few rounds a frame.
    for (int rounds = 0; rounds < 64 && target_ && inner_->isDone(); ++rounds) {
        // With a round of 0.5 s and dt = 1.2, over is 0.7, then 0.2, so the frame ends 0.2 s into
        // the third round.
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->update(1);
        inner_->startWithTarget(target_);
        // A round of zero length is done again as soon as it starts; leaving here gives it one
        // restart a frame instead of 64.
        if (inner_->getDuration() <= 0) break;
        inner_->step(float(std::max(0.0, over)));
    }
}
void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// ---- instants --------------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc;
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
// The copied function object shares whatever its captured pointers and references refer to, so
// that must outlive the clones too.
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::update(float) {
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN;
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }
void CallFuncN::update(float) {
    if (fn_ && target_) fn_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf;
    a->cleanup_ = cleanup;
    return autoreleased(a);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    // This may drop the last outside reference to the node; ActionManager::update holds the node
    // and the action it is stepping until that step is over.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Show* Show::create() { return autoreleased(new Show); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

// ---- progress ----------------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo;
    a->initWithDuration(duration);
    a->to_ = percent;
    return autoreleased(a);
}
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a node that is not a ProgressTimer the action just takes its time. On one at 20 with to_
    // at 80, t = 0.5 sets 50.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}
void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo;
    a->initWithDuration(duration);
    // Fixed here and not read from the node, so each start begins at the same percentage;
    // ProgressTo goes on from the one it finds.
    a->from_ = fromPercent;
    a->to_ = toPercent;
    return autoreleased(a);
}
ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
