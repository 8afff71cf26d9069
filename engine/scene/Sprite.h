#pragma once
// Sprite: shows a rectangle of a texture at its content size. It retains its texture.
// A sprite made from a missing picture has no texture and draws nothing, but it is a
// sprite all the same (it can be placed, scaled and hit-tested at size 0).
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // The picture through the texture cache (loaded now if it is not in the cache yet).
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    void setTexture(Texture2D* texture);  // shows the whole texture
    Texture2D* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    // A new frame of what the sprite shows now (autoreleased); null without a texture.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    void draw(RenderQueue& queue, const AffineTransform& transform, float opacity) override;
    std::string getClassName() const override { return "Sprite"; }

protected:
    Sprite();
    bool initWithTexture(Texture2D* texture, const Rect& rect);

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flippedX_ = false, flippedY_ = false;
};

}  // namespace engine
