/*
 * Keeps a list of listeners bound to nodes and, for each touch or key, offers the event to those
 * whose nodes run in the running scene, from the topmost down. A dispatch works on a sorted,
 * retained copy of the list, so callbacks may add or remove listeners while it runs. Removal sets
 * a mark, and compact() drops the marked entries once no dispatch is under way. Typed text takes a
 * separate path: it skips the listeners and goes to the target held in textFocus_.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(point_); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(start_); }

// The caller gets no reference of its own: the listener must be added or retained to outlive the
// autorelease pool.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne;
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard;
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Releases the entries even if dispatching_ is not zero, when the call above would merely mark
    // them.
    compact();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // The list owns this reference until compact() releases it. The node is held as a plain
    // pointer and is not retained.
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (EventListener* l : listeners_)
        if (l == listener) l->removed_ = true;
    // Inside a dispatch the mark is enough: the loops skip a marked listener, and the outermost
    // dispatch compacts at its end.
    if (!dispatching_) compact();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (EventListener* l : listeners_)
        if (l->node_ == node) l->removed_ = true;
    if (!dispatching_) compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) l->removed_ = true;
    if (!dispatching_) compact();
}

void EventDispatcher::compact() {
    std::vector<EventListener*> dead;
    // The partition is stable because listeners of one node are heard in the order they were
    // added.
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [](EventListener* l) { return !l->removed_; });
    dead.assign(keep, listeners_.end());
    listeners_.erase(keep, listeners_.end());
    // Released after the list has been shortened, so a destructor that calls back into the
    // dispatcher finds no dead entries.
    for (EventListener* l : dead) l->release();
}

namespace {
// Drawing order of the nodes of a subtree: negative z children, the node, the others.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& rank) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted with negative z first. With children at z -1, 0 and 2,
    // the order is the first child, the node, then the other two.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], rank);
    rank[node] = rank.size();
    for (; i < children.size(); ++i) collectDrawOrder(children[i], rank);
}
}  // namespace

std::vector<EventListener*> EventDispatcher::orderedListeners() const {
    std::vector<EventListener*> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return result;
    std::unordered_map<const Node*, size_t> rank;
    collectDrawOrder(scene, rank);
    // A node can be running and still be outside the running scene's tree, hence the rank check.
    // It also means that the lookups in the sort below find their key and insert nothing.
    for (EventListener* l : listeners_)
        if (!l->removed_ && l->enabled_ && l->node_ && l->node_->isRunning() && rank.count(l->node_))
            result.push_back(l);
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(result.begin(), result.end(),
                     [&](EventListener* a, EventListener* b) { return rank[a->node_] > rank[b->node_]; });
    return result;
}

// A beginning touch is offered down the list, and listeners that return true record its id. Later
// phases reach just the listeners holding that id, so if two non-swallowing listeners claim touch
// 3, both get its moves and its end.
void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    if (!enabled_ || !touch) return;
    // A touch that begins off the focused text target takes its keyboard away.
    if (phase == TouchPhase::BEGAN && textFocus_ && !textFocus_->containsTouchPoint(touch->getLocation()))
        setTextFocus(nullptr);
    ++dispatching_;
    std::vector<EventListener*> ordered = orderedListeners();
    // A callback may remove listeners or drop the last outside reference to one. These references
    // keep the copied pointers valid until the loop is over.
    for (EventListener* l : ordered) l->retain();
    touch->retain();
    Event event;
    for (EventListener* base : ordered) {
        auto* l = dynamic_cast<EventListenerTouchOneByOne*>(base);
        // An earlier callback of this same event may have removed the listener.
        if (!l || l->removed_) continue;
        auto claimed = std::find(l->claimed_.begin(), l->claimed_.end(), touch->getId());
        if (phase == TouchPhase::BEGAN) {
            if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                l->claimed_.push_back(touch->getId());
                if (l->swallow_) break;
            }
        } else if (claimed != l->claimed_.end()) {
            // A move keeps the claim; an end or a cancel gives it up, and does so before the
            // callback runs, as a callback could change claimed_ and invalidate the iterator.
            if (phase != TouchPhase::MOVED) l->claimed_.erase(claimed);
            auto& callback = phase == TouchPhase::MOVED   ? l->onTouchMoved
                             : phase == TouchPhase::ENDED ? l->onTouchEnded
                                                          : l->onTouchCancelled;
            if (callback) callback(touch, &event);
            if (l->swallow_) break;
        }
        if (event.isStopped()) break;
    }
    touch->release();
    for (EventListener* l : ordered) l->release();
    --dispatching_;
    // A callback may dispatch another event, so the count can still be above zero here; the
    // outermost call does the cleaning.
    if (!dispatching_) compact();
}

// Keys have no claiming: each enabled keyboard listener in the running scene hears the key,
// topmost first, until one stops the event.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    std::vector<EventListener*> ordered = orderedListeners();
    for (EventListener* l : ordered) l->retain();
    Event event;
    for (EventListener* base : ordered) {
        auto* l = dynamic_cast<EventListenerKeyboard*>(base);
        if (!l || l->removed_) continue;
        auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (callback) callback(code, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : ordered) l->release();
    --dispatching_;
    if (!dispatching_) compact();
}

void EventDispatcher::setTextFocus(TextInputTarget* target) {
    if (target == textFocus_) return;
    TextInputTarget* previous = textFocus_;
    // Switched before the old target is told, so that its callback already sees the new holder,
    // and a releaseTextFocus() call from it leaves that holder alone.
    textFocus_ = target;
    if (previous) previous->didLoseTextFocus();
}

void EventDispatcher::releaseTextFocus(TextInputTarget* target) {
    // The comparison keeps a target that lost the focus earlier from taking it away from the
    // present holder.
    if (target && target == textFocus_) textFocus_ = nullptr;
}

bool EventDispatcher::hasActiveTextFocus() const {
    if (!enabled_ || !textFocus_) return false;
    const Node* node = textFocus_->textInputNode();
    if (!node || !node->isRunning()) return false;
    const Scene* scene = Director::getInstance()->getRunningScene();
    // Walks up the parents, since a node may be running in a scene other than the running one. A
    // false result leaves the focus where it is.
    for (const Node* n = node; n; n = n->getParent())
        if (n == scene) return true;
    return false;
}

bool EventDispatcher::dispatchText(const std::string& utf8) {
    // The focus check also covers a null textFocus_, so the call below has a target.
    if (utf8.empty() || !hasActiveTextFocus()) return false;
    textFocus_->insertText(utf8);
    return true;
}

bool EventDispatcher::dispatchDeleteBackward() {
    if (!hasActiveTextFocus()) return false;
    textFocus_->deleteBackward();
    return true;
}

}  // namespace engine
