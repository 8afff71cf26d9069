/*
 * Places quiz texts by percent of the window and builds frame animations from numbered pictures.
 * Both helpers return what they made, so the caller can go on to change the label or run the
 * animation.
 */
#include "scenes/games/QuizLayout.h"

#include "core/SceneLayer.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace quiz {

namespace {
constexpr float kDesignWidth = 480, kDesignHeight = 800;
constexpr const char* kFont = "Arial";
}  // namespace

Label* addText(Node* layer, const Size& win, const Text& t, const std::string& text, const Size& box,
               const Vec2& anchor) {
    Label* label = Label::createWithSystemFont(text, kFont, t.fontSize, box);
    label->setAnchorPoint(anchor);
    label->setPosition(win.width / 100 * t.x, win.height / 100 * t.y);
    // Width and height scale separately, so a window of another shape than 480 x 800 stretches the
    // text.
    label->setScale(win.width / kDesignWidth * t.scale, win.height / kDesignHeight * t.scale);
    label->setTextColor(Color4B(t.colour.r, t.colour.g, t.colour.b, 255));
    layer->addChild(label);
    return label;
}

Animation* frameAnimation(const char* prefix, int count, float delay, bool restoreFirstFrame) {
    Animation* animation = Animation::create();
    // Numbering starts at 1; a count of 0 gives an animation without frames.
    for (int n = 1; n <= count; ++n) animation->addSpriteFrameWithFile(SceneLayer::numberedName(prefix, n));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restoreFirstFrame);
    return animation;
}

}  // namespace quiz
