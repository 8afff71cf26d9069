/*
 * Turns layout entries into nodes on a layer and numbered files into an animation. Positions are
 * percentages of the window and scales are factors against a 480 x 800 canvas, so one table serves
 * different window sizes.
 */
#include "scenes/games/QuizPictures.h"

#include <cstdio>

#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"

using namespace engine;

namespace quiz {

namespace {
constexpr float kDesignWidth = 480, kDesignHeight = 800;
constexpr const char* kFont = "Arial";
}  // namespace

Sprite* addPicture(Node* layer, const Size& win, const Picture& p) {
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance()->addImage(p.file));
    // At x = 25 in a 720 wide window the sprite stands at 180.
    sprite->setPosition(win.width / 100 * p.x, win.height / 100 * p.y);
    sprite->setScale(win.width / kDesignWidth * p.scaleX, win.height / kDesignHeight * p.scaleY);
    // The filter belongs to the texture, not the sprite, so other sprites drawn from the same
    // texture are smoothed too.
    if (p.linear)
        if (Texture2D* texture = sprite->getTexture()) texture->setAntiAliasTexParameters();
    layer->addChild(sprite, p.z);
    return sprite;
}

Label* addText(Node* layer, const Size& win, const Text& t, const std::string& text, const Size& box,
               const Vec2& anchor) {
    Label* label = Label::createWithSystemFont(text, kFont, t.fontSize, box);
    label->setAnchorPoint(anchor);
    label->setPosition(win.width / 100 * t.x, win.height / 100 * t.y);
    // A scale of 0.5 in a 960 x 800 window gives 1.0 across and 0.5 down.
    label->setScale(win.width / kDesignWidth * t.scale, win.height / kDesignHeight * t.scale);
    label->setTextColor(Color4B(t.colour.r, t.colour.g, t.colour.b, 255));
    layer->addChild(label);
    return label;
}

Animation* frameAnimation(const char* prefix, int count, float delay, bool restoreFirstFrame) {
    Animation* animation = Animation::create();
    char name[64];
    for (int n = 1; n <= count; ++n) {
        // Prefix, number and ".png" must fit in 63 characters; snprintf cuts off the rest.
        std::snprintf(name, sizeof name, "%s%d%s", prefix, n, ".png");
        animation->addSpriteFrameWithFile(name);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restoreFirstFrame);
    return animation;
}

}  // namespace quiz
