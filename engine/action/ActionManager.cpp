/*
 * Keeps a list of started actions and steps it once per update, in list order. Removal marks an
 * entry, and compact drops the marked entries and gives up their references. While updating_ is
 * above zero, removals leave the compacting to update, so positions in entries_ stay valid when a
 * step adds or removes actions.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); compact(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    entries_.push_back({action, target, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_)
        if (e.action == action && !e.removed) e.removed = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.removed = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_) e.removed = true;
    if (!updating_) compact();
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (e.target == target && !e.removed) ++n;
    return n;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions started during this pass wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
        Action* action = entries_[i].action;
        Node* target = entries_[i].target;
        // The step may remove the action or its node and drop the last other reference; these two
        // keep both alive until isDone() and stop() are through.
        action->retain();
        target->retain();
        action->step(dt);
        // entries_ may have grown; index i still names this action.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
        target->release();
        action->release();
    }
    --updating_;
    if (!updating_) compact();
}

void ActionManager::compact() {
    std::vector<Action*> dead;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed)
            dead.push_back(entries_[i].action);
        else
            entries_[out++] = entries_[i];
    }
    entries_.resize(out);
    // Releasing may destroy an action and run further code, so it waits until entries_ has its
    // final shape.
    for (Action* a : dead) a->release();
}

}  // namespace engine
