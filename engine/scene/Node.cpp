/*
 * Keeps the scene tree and walks it for entering, leaving and drawing. A parent holds a reference
 * on each child, while the child's parent_ is a plain pointer that is cleared when they part.
 * children_ stays sorted by z order and then arrival, and visit relies on that to draw negative
 * children beneath the node itself. Actions, timers and listeners live in the Director's managers
 * under the node's address, so cleanup and the destructor must withdraw them there.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
// Grows with each insertion, so a child removed and added again comes after its equals in z order.
unsigned gNextOrderOfArrival = 1;
// Shares the key space of schedule(): a callback scheduled under this name is the one
// unscheduleUpdate addresses.
const char* const kUpdateKey = "update";
}  // namespace

Node* Node::create() {
    auto* node = new Node;
    node->init();
    node->autorelease();
    return node;
}

Node::~Node() {
    // The managers know this node by its address and scheduled updates capture it, so the entries
    // must go before the memory does.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child referenced elsewhere outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// A null child gets placeholder values here and is turned away in insertChild.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder, int tag) { insertChild(child, localZOrder, tag); }

void Node::insertChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is ignored, not moved: it must be removed from the old one
    // first.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = gNextOrderOfArrival++;
    children_.push_back(child);
    sortChildren();
    // The child is linked and sorted by now, so its onEnter can already use its parent. Under a
    // parent that is not running, it waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        // Children with (z, arrival) of (0, 5), (0, 7) and (-1, 9) end up as 9, 5, 7.
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
}

void Node::setLocalZOrder(int z) {
    // The arrival number is kept, so going back to an earlier z order restores the place among
    // equals.
    localZOrder_ = z;
    if (parent_) parent_->sortChildren();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Exit and cleanup run while the child still has its parent. The release comes last because it
    // may destroy the child.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.back(), true);
}

void Node::removeFromParentAndCleanup(bool cleanupNode) {
    // This may drop the last reference to the node, so nothing here may touch its members
    // afterwards.
    if (parent_) parent_->removeChild(this, cleanupNode);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; among equal tags the one drawn first wins.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// ---- geometry ----------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
    // With the anchor ignored, position_ places the lower left corner. For size 100 x 40, anchor
    // (0.5, 0.5) and position (10, 20), the anchor goes to (60, 40), and the corner (0, 0) lands
    // on (10, 20).
    const Vec2 at = ignoreAnchor_ ? position_ + anchor : position_;
    // Read from right to left: the anchor moves to the origin, so that scaling and rotation turn
    // about it, and then to its place in the parent.
    return AffineTransform::translation(at.x, at.y) * AffineTransform::rotation(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    // In the parent's space and from this node's content size alone; children reaching outside it
    // do not count.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- running -----------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added here meanwhile is entered by insertChild, and
    // the copy below keeps it from being entered twice.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = children_;
    for (Node* child : children) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = children_;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    std::vector<Node*> children = children_;
    for (Node* child : children) child->onExit();
    // Cleared after the children have left, the reverse of onEnter.
    running_ = false;
}

void Node::cleanup() {
    // Covers the whole subtree. Detaching without cleanup skips this, which leaves actions, timers
    // and listeners registered.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// ---- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ----------------------------------------------------------------------------------

void Node::scheduleUpdate(float interval) {
    Director::getInstance()->getScheduler()->schedule(this, kUpdateKey, interval, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unschedule(this, kUpdateKey); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, interval, std::move(callback));
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // The delay takes the place of the interval, and the final true asks for a single call.
    Director::getInstance()->getScheduler()->schedule(this, key, delay, std::move(callback), true);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// ---- drawing ----------------------------------------------------------------------------------------

void Node::visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity) {
    // Hides the whole subtree, whatever the children's own flags.
    if (!visible_) return;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // Opacity multiplies down the tree: 128 inside 128 gives about 0.25.
    const float opacity = parentOpacity * float(opacity_) / 255.0f;
    size_t i = 0;
    // The index carries over to the second loop, so with z orders -1, 0 and 2 the first child is
    // drawn, then this node, then the other two.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(queue, world, opacity);
    draw(queue, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(queue, world, opacity);
}

// A plain node only groups its children, so it queues nothing.
void Node::draw(RenderQueue&, const AffineTransform&, float) {}

}  // namespace engine
