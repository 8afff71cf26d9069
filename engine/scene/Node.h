#pragma once
// Node: the element of the scene graph. A node owns (retains) its children; a child knows
// its parent without owning it. Children are kept in drawing order: by local z-order, then
// by the order they were added. Position is that of the anchor point in the parent's
// coordinates (origin bottom left); scale, rotation (degrees, clockwise) and the anchor
// act around it. Main thread only.
//
// A node is "running" while it belongs to the running scene: only then do its actions,
// its scheduled update and its event listeners act. cleanup() (on removal with cleanup,
// or when the scene ends) stops them for good.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class RenderQueue;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- hierarchy ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // ---- geometry ----
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
    // Scenes and layers are positioned by their bottom-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    float getScale() const { return scaleX_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible together with every ancestor.
    bool isVisibleInTree() const;
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle mapped into the parent's coordinates (axis-aligned bounds).
    Rect getBoundingBox() const;

    // ---- life in the running scene ----
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions, scheduled callbacks and listeners of this node and its subtree.
    virtual void cleanup();

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;

    // ---- scheduling ----
    // Calls update(dt) every `interval` seconds (every frame for 0), dt being the time
    // since the previous call.
    void scheduleUpdate(float interval = 0);
    void unscheduleUpdate();
    // A named callback at an interval; a second schedule with the same key replaces it.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }

    // ---- drawing ----
    // Adds this subtree's draw commands, children with negative z first, then this node,
    // then the others. `parentOpacity` is the product of the ancestors' opacities (0..1).
    virtual void visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity);
    // Draws this node alone; `transform` maps its content space to the screen.
    virtual void draw(RenderQueue& queue, const AffineTransform& transform, float opacity);

    // Short class name for tools ("Node", "Sprite", "MenuSence", ...).
    virtual std::string getClassName() const { return "Node"; }

protected:
    Node() = default;
    void setRunningFlag(bool running) { running_ = running; }

private:
    void insertChild(Node* child, int localZOrder, int tag);
    void detachChild(Node* child, bool cleanup);
    void sortChildren();

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Vec2 position_;
    Vec2 anchorPoint_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
};

}  // namespace engine
