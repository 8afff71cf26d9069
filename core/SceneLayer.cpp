/*
 * Turns percent positions and design-canvas scales into placed sprites, and gives a screen its
 * input, animation and sound handling. The layout methods all work from winSize, so readWindowSize
 * has to run before anything is placed. registerListeners routes touches and released keys into
 * the virtual methods, which a screen overrides to react. The frame animations take their pictures
 * by numbered file name. playButtonSound and startSceneMusic obey the shared switch
 * GameUtil::isSoundOpen, while playEffect and restartMusic do not look at it.
 */
#include "core/SceneLayer.h"

#include <cstdlib>

#include "core/GameUtil.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"

using namespace engine;

namespace {
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 800.0f;
constexpr int kOneShotAnimationZ = 3;
}  // namespace

// Returning true claims the touch; after false the listener would get no moved, ended or cancelled
// call for it.
bool SceneLayer::onTouchBegan(Touch*, Event*) { return true; }
void SceneLayer::onTouchMoved(Touch*, Event*) {}
void SceneLayer::onTouchEnded(Touch*, Event*) {}
void SceneLayer::onTouchCancelled(Touch*, Event*) {}

void SceneLayer::onKeyReleased(KeyCode keyCode, Event*) {
    if (keyCode == KeyCode::KEY_BACK) keyback();
}

// Both ends are included: a = 3 and b = 5 give a remainder of 0 to 2, so a result of 3 to 5.
int SceneLayer::range_random(int a, int b) { return std::rand() % (b - a + 1) + a; }

void SceneLayer::blink(Node* node) {
    if (node) node->runAction(RepeatForever::create(Blink::create(1.0f, 2)));
}

void SceneLayer::rotateForever(Node* node, float secondsPerHalfTurn) {
    // A half turn per round means a full turn takes twice the given seconds.
    if (node) node->runAction(RepeatForever::create(RotateBy::create(secondsPerHalfTurn, 180)));
}

void SceneLayer::scaleBigToSmallRepeat(Node* node) {
    if (!node) return;
    ScaleBy* grow = ScaleBy::create(0.6f, 1.1f);
    // The reverse step takes the factor 1.1 back, so each round of 1.2 s ends at the scale it
    // began with; without it the node would keep growing.
    node->runAction(RepeatForever::create(Sequence::create(grow, grow->reverse())));
}

std::string SceneLayer::numberedName(const char* prefix, int number, const char* suffix) {
    // A null prefix or suffix counts as empty, because building a std::string from a null pointer
    // is undefined.
    return std::string(prefix ? prefix : "") + std::to_string(number) + (suffix ? suffix : "");
}

Animation* SceneLayer::frameAnimation(const char* prefix, int frameCount, float delay, bool restoreFirstFrame) {
    Animation* animation = Animation::create();
    // File numbers start at 1, so a count of 3 uses 1, 2 and 3.
    for (int i = 1; i <= frameCount; ++i) animation->addSpriteFrameWithFile(SceneLayer::numberedName(prefix, i));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restoreFirstFrame);
    return animation;
}

void SceneLayer::runAnimOnce(const char* prefix, int frameCount, float xPercent, float yPercent, float scale,
                             float delay) {
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance()->getTextureForKey(numberedName(prefix, 1)));
    placeNode(sprite, xPercent, yPercent, scale);
    addChild(sprite, kOneShotAnimationZ);
    Animation* animation = frameAnimation(prefix, frameCount, delay, false);
    // The removal is the last step of the sequence, so it waits for the final frame.
    sprite->runAction(Sequence::create(Animate::create(animation), RemoveSelf::create(true)));
}

Sprite* SceneLayer::runAnimRepeatForever(const char* prefix, int frameCount, float xPercent, float yPercent,
                                         float scale, float delay) {
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance()->getTextureForKey(numberedName(prefix, 1)));
    placeNode(sprite, xPercent, yPercent, scale);
    addChild(sprite, kOneShotAnimationZ);
    sprite->runAction(RepeatForever::create(Animate::create(frameAnimation(prefix, frameCount, delay, true))));
    return sprite;
}

void SceneLayer::readWindowSize() { winSize = Director::getInstance()->getWinSize(); }

Vec2 SceneLayer::percentPoint(float xPercent, float yPercent) const {
    // In a window 640 wide, 25 percent gives x = 160.
    return Vec2(winSize.width / 100.0f * xPercent, winSize.height / 100.0f * yPercent);
}

void SceneLayer::placeNode(Node* node, float xPercent, float yPercent, float scale) const {
    if (!node) return;
    node->setPosition(percentPoint(xPercent, yPercent));
    // Each axis has its own factor, so the picture stretches with the window: 960 x 800 with scale
    // 1 gives 2 across and 1 up.
    node->setScale(winSize.width / kDesignWidth * scale, winSize.height / kDesignHeight * scale);
}

void SceneLayer::placeNodeUniform(Node* node, float xPercent, float yPercent, float scale) const {
    if (!node) return;
    node->setPosition(percentPoint(xPercent, yPercent));
    // The width alone sets the factor, so the picture keeps its proportions in a window of another
    // shape.
    node->setScale(winSize.width / kDesignWidth * scale);
}

void SceneLayer::registerListeners() {
    auto* touch = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so listeners behind this layer get them too.
    touch->setSwallowTouches(false);
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touch->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event* e) { onKeyReleased(code, e); };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

Vec2 SceneLayer::touchPoint(Touch* touch) const {
    // View coordinates count y from the top; convertToGL flips them to count from the bottom, as
    // node positions do.
    return Director::getInstance()->convertToGL(touch->getLocationInView());
}

bool SceneLayer::hits(const Node* node, const Vec2& point, bool mustBeVisible) {
    if (!node) return false;
    if (mustBeVisible && !node->isVisible()) return false;
    // The box is in the coordinates of the node's parent, so the point must be given in those too.
    return node->getBoundingBox().containsPoint(point);
}

void SceneLayer::playButtonSound() {
    if (GameUtil::isSoundOpen) playEffect("ef_btn.mp3");
}

void SceneLayer::restartMusic(const char* file, bool loop, float volume) {
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
    // A negative volume, the default, keeps the current setting; 0 is a real value and mutes the
    // music.
    if (volume >= 0) audio->setBackgroundMusicVolume(volume);
    audio->playBackgroundMusic(file, loop);
}

void SceneLayer::startSceneMusic(const char* file, float volume) {
    if (GameUtil::isSoundOpen) restartMusic(file, true, volume);
}

Sprite* SceneLayer::addElement(const Element& e) {
    TextureCache* cache = TextureCache::getInstance();
    const char* picture = e.picture ? e.picture : "";
    Sprite* sprite = Sprite::createWithTexture((e.flags & Element::kFromCache) ? cache->getTextureForKey(picture)
                                                                                : cache->addImage(picture));
    if (e.flags & Element::kUniform)
        placeNodeUniform(sprite, e.x, e.y, e.scale);
    else
        placeNode(sprite, e.x, e.y, e.scale);
    // Must follow the placing, which sets both factors and would overwrite this one.
    if (e.scaleY != 0) sprite->setScaleY(winSize.height / kDesignHeight * e.scaleY);
    // The filter belongs to the texture, so other sprites that share it change as well.
    if (e.flags & Element::kAntiAlias)
        if (Texture2D* texture = sprite->getTexture()) texture->setAntiAliasTexParameters();
    if (e.flags & Element::kHidden) sprite->setVisible(false);
    addChild(sprite, e.z);
    return sprite;
}

void SceneLayer::playEffect(const char* file) { AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f); }
