#pragma once
// ProgressTimer: shows part of a sprite's picture by a percentage (0 to 100). The bar type
// grows from `midpoint` (0..1 in the picture) along the axes that `barChangeRate` marks
// with 1; an axis marked 0 is shown whole. Reverse direction grows from the mirrored
// midpoint.
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    Sprite* getSprite() const { return sprite_; }
    // The shown part in content coordinates (origin bottom left).
    Rect getShownRect() const;

    void draw(RenderQueue& queue, const AffineTransform& transform, float opacity) override;
    std::string getClassName() const override { return "ProgressTimer"; }

private:
    ProgressTimer();
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
