/*
 * Keeps timers in one list in scheduling order and steps them by index. Removal only marks a
 * timer; the list is compacted once no update is running, so indices stay valid while callbacks
 * change it. Targets are held as bare pointers and must be unscheduled before they are destroyed.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void Scheduler::schedule(Node* target, const std::string& key, float interval, std::function<void(float)> callback,
                         bool repeatOnce) {
    // One timer per target and key: scheduling again replaces the old one and restarts its time.
    unschedule(target, key);
    timers_.push_back({target, key, std::max(0.0, double(interval)), 0.0, std::move(callback), repeatOnce, false});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer& t : timers_)
        if (t.target == target && t.key == key) t.removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer& t : timers_) t.removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::update(float dt) {
    ++updating_;
    // Timers added by a callback lie beyond this count and get their first step in the next
    // update.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (timers_[i].removed) continue;
        Node* target = timers_[i].target;
        if (target && !target->isRunning()) continue;
        timers_[i].elapsed += dt;
        // The tolerance absorbs rounding: 0.4999995 s already fires a 0.5 s timer.
        if (timers_[i].elapsed + kTimeEpsilon < timers_[i].interval) continue;
        const float fired = float(timers_[i].elapsed);
        // The overshoot is dropped: with interval 0.1 and dt 0.06 the callback gets 0.12 and
        // counting restarts at 0.
        timers_[i].elapsed = 0;
        if (timers_[i].once) timers_[i].removed = true;
        // Copy: the callback may schedule more timers and move the vector.
        std::function<void(float)> callback = timers_[i].callback;
        // Keeps the node alive should the callback drop its last other reference.
        if (target) target->retain();
        callback(fired);
        if (target) target->release();
    }
    --updating_;
    if (!updating_) compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

}  // namespace engine
