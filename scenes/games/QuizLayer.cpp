/*
 * Carries a quiz level from reading its stored state to replacing its scene. The game's QuizGame
 * table supplies the keys, the level pointer and the layer factory, so the code here needs no game
 * class. Coin changes and right answers are first noted as pending, by beginPointChange and
 * beginMark, and take effect in landPoints and endMark when their animation ends. The exits call
 * settlePending before anything else, which completes the same work early; each pending entry is
 * dropped as it is handled, so it cannot count twice.
 */
#include "scenes/games/QuizLayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/GameUtil.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/director/Transitions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "scenes/games/TileBoard.h"

using namespace engine;

namespace {
constexpr const char* kClick = "ef_btn.mp3";
constexpr const char* kFont = "Arial";
}  // namespace

// The entries are bare pointers to pictures; dropping them deletes no node.
QuizLayer::~QuizLayer() { flyingPoints.clear(); }

void QuizLayer::beginLevel() {
    std::srand(unsigned(currentTime()));
    stopMusicIfPlaying();
    readWindowSize();
    readLevelState();
}

void QuizLayer::readLevelState() {
    finishGateId = keys::read(quiz.game->progressKey);
    // Games without a coin key keep the points they had, 0 for a new layer.
    if (quiz.game->coinKey) points = keys::read(*quiz.game->coinKey);
    returnLevelId = level();
    isAnswered = false;
    isAnswerRight = false;
}

// With 210 levels, 208 gives 209, while 209 and 210 both give 210.
int QuizLayer::getNextId() const { return level() + 1 >= lastLevel() ? lastLevel() : level() + 1; }

void QuizLayer::randomArrayOrder(int* values, int count) { TileBoard::randomArrayOrder(values, count, std::rand); }

void QuizLayer::stopBlink(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // A blink may be stopped in its hidden half, so visibility is set explicitly.
    node->setVisible(true);
}

void QuizLayer::stopBlinkAndHidden(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(false);
}

void QuizLayer::buttonScale(Node* node) {
    if (!node) return;
    ScaleBy* press = ScaleBy::create(0.05f, 1.2f);
    // Both halves are relative to the node's own scale: 0.85 grows to 1.02 and returns to 0.85, in
    // 0.1 s altogether.
    node->runAction(Sequence::create(press, press->reverse()));
}

// ---- listening bar ----

ProgressTimer* QuizLayer::runListeningBar(Sprite* source, const Vec2& at, float scale, float seconds,
                                          std::function<void()> done) {
    // The timer draws the same picture; a visible source would show a full bar from the start.
    source->setVisible(false);
    ProgressTimer* timer = ProgressTimer::create(source);
    timer->setPosition(at);
    // Scaled against a 480 x 800 canvas: in a 720 x 1200 window a scale of 0.75 becomes 1.5 * 0.75
    // = 1.125 on both axes.
    timer->setScale(winSize.width / 480.0f * scale, winSize.height / 800.0f * scale);
    timer->setType(ProgressTimer::Type::BAR);
    // Only the width changes, and the midpoint at x = 1 holds the right edge still.
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setMidpoint(Vec2(1, 0));
    timer->setReverseDirection(true);
    addChild(timer);
    // done is part of the timer's own sequence, so stopping the timer's actions early also cancels
    // the call.
    timer->runAction(Sequence::create(ProgressTo::create(seconds, 100), CallFunc::create(std::move(done))));
    return timer;
}

// ---- result panel and stars ----

Sprite* QuizLayer::addPanelPicture(const char* picture, float xPercent, float yPercent, float scale) {
    // z 2 puts the panel over the scene's pictures at 0 and under the stars at 3.
    return addElement(Element{picture, xPercent, yPercent, scale, kPanelZ, Element::kAntiAlias});
}

Label* QuizLayer::addLabel(const std::string& text, float fontSize, float xPercent, float yPercent, float scale,
                           const Color3B& colour, int z) {
    Label* label = Label::createWithSystemFont(text, kFont, fontSize);
    placeNode(label, xPercent, yPercent, scale);
    label->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
    addChild(label, z);
    return label;
}

void QuizLayer::update(float) {
    // isAnswerRight stays true until the scene goes, so it is the end of the music that ends the
    // shower.
    if (isAnswerRight && AudioEngine::getInstance()->isBackgroundMusicPlaying()) runStarAnim();
}

void QuizLayer::runStarAnim() {
    const int rx = std::rand();
    const int ry = std::rand();
    const std::string first = numberedName(quiz.starPrefix, 1);
    // x falls in 10..90 and y in 10..70 percent: draws of 200 and 200 give 200 % 81 + 10 = 48 and
    // 200 % 61 + 10 = 27.
    Sprite* star = addElement(Element{first.c_str(), float(rx % 81 + 10), float(ry % 61 + 10), kStarScale, kStarZ,
                                      Element::kAntiAlias});
    // 13 frames of 0.12 s last 1.56 s, so with a star every 0.3 s up to six are on screen
    // together.
    Animation* animation = frameAnimation(quiz.starPrefix, kStarFrames, kStarFrameSeconds, false);
    star->runAction(Sequence::create(Animate::create(animation),
                                     CallFuncN::create([this](Node* node) { runStarAnimCallback(node); })));
}

void QuizLayer::runStarAnimCallback(Node* star) {
    if (star) star->removeFromParentAndCleanup(true);
}

// ---- progress and coins ----

bool QuizLayer::storeRightAnswer(bool advanceReturnLevel) {
    // Compares with the progress read at the start, which is not raised here. With 4 stored, level
    // 5 is written; with 5 stored, replaying level 5 changes neither the key nor returnLevelId.
    if (level() <= finishGateId) return false;
    keys::write(quiz.game->progressKey, level());
    if (advanceReturnLevel) returnLevelId = level() > lastLevel() - 1 ? lastLevel() : level() + 1;
    return true;
}

void QuizLayer::beginPointChange(Node* picture, int delta) {
    // Without a picture nothing is noted, and the change is not applied.
    if (picture) flyingPoints.push_back({picture, delta});
}

void QuizLayer::landPoints(Node* picture) {
    auto it = std::find_if(flyingPoints.begin(), flyingPoints.end(),
                           [picture](const FlyingPoints& f) { return f.picture == picture; });
    // A picture that is unknown or already settled is ignored.
    if (it == flyingPoints.end()) return;
    // Copied first, because erase invalidates the iterator.
    const int delta = it->delta;
    flyingPoints.erase(it);
    picture->removeFromParentAndCleanup(true);
    playEffect(quiz.moneySound);
    applyPointChanges({delta});
}

void QuizLayer::applyPointChanges(const std::vector<int>& deltas) {
    // The limit applies after each step, so order matters: 5 points with -10 and then +3 end at 3,
    // whereas their sum would end at 0.
    for (int delta : deltas) points = std::max(0, points + delta);  // each change, in order, never below 0
    updatePointLabel(points);
    if (quiz.game->coinKey) keys::write(*quiz.game->coinKey, points);
}

void QuizLayer::updatePointLabel(int value) {
    if (pointLabel) pointLabel->setString(std::to_string(value));
}

void QuizLayer::beginMark(Node* mark, bool right, bool advanceReturnLevel) {
    // There is room for one mark; a later call replaces the earlier one.
    pendingMark = mark;
    pendingMarkRight = right;
    pendingMarkAdvances = advanceReturnLevel;
}

void QuizLayer::endMark() {
    if (!pendingMark) return;
    // Cleared before storing, so a repeated call returns at once. A wrong mark is only cleared.
    pendingMark = nullptr;
    if (pendingMarkRight) storeRightAnswer(pendingMarkAdvances);
}

void QuizLayer::settlePending() {
    // Landing without the flight: the changes, the label and one store, but no sound.
    if (!flyingPoints.empty()) {
        std::vector<int> deltas;
        for (const FlyingPoints& f : flyingPoints) {
            // Keeps the flight's end from acting on a picture that has already been settled.
            f.picture->stopAllActions();
            f.picture->removeFromParentAndCleanup(true);
            deltas.push_back(f.delta);
        }
        flyingPoints.clear();
        applyPointChanges(deltas);
    }
    if (pendingMark) {
        pendingMark->stopAllActions();
        endMark();
    }
}

// ---- leaving ----

void QuizLayer::leaveToLevelSelect() {
    // Must come before returnLevelId is read below, since settling a right mark may move it to the
    // next level.
    settlePending();
    playEffect(kClick);
    stopMusicIfPlaying();
    Scene* levelSelect = quiz.game->openLevelSelect(quiz.game->pageOfLevel(returnLevelId), true);
    Director::getInstance()->replaceScene(TransitionFadeDown::create(kTransitionSeconds, levelSelect));
}

void QuizLayer::retry() {
    settlePending();
    replaceWithNewScene();
}

void QuizLayer::next() {
    settlePending();  // for this level, before the level changes
    *quiz.id = getNextId();
    replaceWithNewScene();
}

void QuizLayer::replaceWithNewScene() {
    if (GameUtil::isEffectOpen) {
        AudioEngine::getInstance()->stopAllEffects();
        playEffect(kClick);
    }
    Scene* scene = Scene::create();
    // If the factory returns null, the new scene is shown empty.
    if (SceneLayer* layer = quiz.createLayer()) scene->addChild(layer);
    Director::getInstance()->replaceScene(TransitionRotoZoom::create(kTransitionSeconds, scene));
}
