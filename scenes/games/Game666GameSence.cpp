#include "scenes/games/Game666GameSence.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/GameCatalogue.h"
#include "core/GameUtil.h"
#include "core/TextTable.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/director/Transitions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "scenes/games/QuizLayout.h"
#include "scenes/levels/Game666GateSence.h"

using namespace engine;
using quiz::addText;
using quiz::Text;

namespace {

constexpr int kLastLevel = 210;
constexpr int kCatalogueSize = 210;  // names 1..210 may be offered
constexpr float kUpdateInterval = 1.0f;
constexpr const char* kClick = "ef_btn.mp3";

// The screen, in the order it is built.
const Element kBackground{"game666_gamebg.png", 50, 50, 1, -1, 0};
const Element kTopBar{"game666_game_top_bg.png", 50, 83, 0.55f, 0, 0, 0.4f};
const Element kLevelPlate{"game666_gate.png", 25, 82.5f, 0.6f, 0, Element::kAntiAlias};
const Text kLevelNumber{46, 26.5f, 82.5f, 0.5f, Color3B(255, 255, 255)};
const Element kBackButton{"game666_back.png", 75, 82.5f, 0.6f, 0};
const Element kMusicButton{"game666_music_start.png", 50, 20, 0.85f, 0, Element::kAntiAlias};
constexpr const char* kMusicStopFace = "game666_music_stop.png";
const Element kGirl{"game666_anim_girl_1.png", 50, 50, 1, 0, Element::kAntiAlias};
const Element kProgressBg{"game666_progessbg.png", 50, 70, 0.75f, 0, Element::kAntiAlias};
const Element kProgressFill{"game666_progess.png", 50, 70, 0.75f, 0, Element::kAntiAlias};
const Text kSeconds{50, 50, 66, 0.5f, Color3B(255, 255, 255)};

// The girl: "game666_anim_girl_1.png".."_8.png", 0.15 s a frame, looped.
constexpr const char* kGirlPrefix = "game666_anim_girl_";
constexpr int kGirlFrames = 8;
constexpr float kGirlFrameSeconds = 0.15f;
constexpr const char* kClipPrefix = "game666_ask_";  // + level + ".mp3"

// Answer buttons A to D, top to bottom, tagged with the name they offer; texts over them;
// the blinking heading above.
const Element kAnswerButtons[4] = {
    {"game666_answer_a.png", 50, 50, 1, 0, Element::kAntiAlias},
    {"game666_answer_b.png", 50, 38, 1, 0, Element::kAntiAlias},
    {"game666_answer_c.png", 50, 26, 1, 0, Element::kAntiAlias},
    {"game666_answer_d.png", 50, 14, 1, 0, Element::kAntiAlias},
};
constexpr float kAnswerFontSize = 50, kAnswerTextScale = 0.5f;
const Vec2 kAnswerTextAnchor{0.35f, 0.5f};
const Element kAnswerTitle{"game666_answer_title.png", 50, 66, 1, 0, Element::kAntiAlias};

constexpr const char* kSuccessMusic = "game666_game_success.mp3";
constexpr const char* kFailEffect = "game666_game_fail.mp3";

// The result panel.
constexpr float kPanelY = 40, kPanelButtonsY = 28;
constexpr int kPanelZ = 2;
const Element kPanelFinish{"game666_result_finish.png", 50, kPanelY, 1, kPanelZ, Element::kAntiAlias};
const Element kPanelSuccess{"game666_result_success.png", 50, kPanelY, 1, kPanelZ, Element::kAntiAlias};
const Element kPanelFail{"game666_result_fail.png", 50, kPanelY, 1, kPanelZ, Element::kAntiAlias};
const Element kMainButton{"game666_btn_main.png", 25, kPanelButtonsY, 1, kPanelZ, Element::kAntiAlias};
const Element kRetryButton{"game666_btn_retry.png", 50, kPanelButtonsY, 1, kPanelZ, Element::kAntiAlias};
const Element kNextButton{"game666_btn_start.png", 75, kPanelButtonsY, 1, kPanelZ, Element::kAntiAlias};

// Stars: "game666_anim_star_1.png".."_13.png", 0.12 s a frame, once, at x 10..90 %, y 10..70 %.
constexpr const char* kStarPrefix = "game666_anim_star_";
constexpr int kStarFrames = 13;
constexpr float kStarFrameSeconds = 0.12f, kStarScale = 0.15f;
constexpr int kStarZ = 3;

}  // namespace

int Game666GameSence::id = 1;

Scene* Game666GameSence::createScene(int level) {
    id = level;
    return createSceneWith<Game666GameSence>();
}

Game666GameSence* Game666GameSence::create() { return createLayer<Game666GameSence>(); }

Game666GameSence::~Game666GameSence() {
    answerSprites.clear();
    answerLabels.clear();
}

bool Game666GameSence::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();

    readWindowSize();
    finishGateId = keys::read(GameCatalogue::game666.progressKey);
    isAnswered = isAnswerRight = isClipPlaying = false;
    musicTaps = tickCount = 0;
    mainButton = retryButton = nextButton = nullptr;
    seconds = secondsLeft = TextTable::integer(numberedName("game666_second_", id, ""));

    addElement(kBackground);
    addElement(kTopBar);
    addElement(kLevelPlate);
    std::snprintf(textBuffer, sizeof textBuffer, "%d", id);
    addText(this, winSize, kLevelNumber, textBuffer);
    backButton = addElement(kBackButton);
    TextureCache* cache = TextureCache::getInstance();
    musicStartTexture = cache->addImage(kMusicButton.picture);
    musicStopTexture = cache->addImage(kMusicStopFace);
    musicButton = addElement(kMusicButton);
    girlSprite = addElement(kGirl);
    progressBg = addElement(kProgressBg);
    progressSprite = addElement(kProgressFill);
    std::snprintf(textBuffer, sizeof textBuffer, "%d", secondsLeft);
    secondsLabel = addText(this, winSize, kSeconds, textBuffer);

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

void Game666GameSence::pushMusicButton() {
    if (GameUtil::isEffectOpen) {
        AudioEngine::getInstance()->stopAllEffects();
        playEffect(kClick);
    }
    ++musicTaps;
    if (musicTaps == 1) {
        AudioEngine::getInstance()->playBackgroundMusic(numberedName(kClipPrefix, id, ".mp3").c_str(), false);
        runProgess();
        isClipPlaying = true;
        runGirlAnim();
        musicButton->setTexture(musicStopTexture);
    } else if (musicTaps == 2) {
        pushStopButtonOrTimeUp();
    }
}

void Game666GameSence::runGirlAnim() {
    girlSprite->runAction(
        RepeatForever::create(Animate::create(quiz::frameAnimation(kGirlPrefix, kGirlFrames, kGirlFrameSeconds, true))));
}

void Game666GameSence::runProgess() {
    progressSprite->setVisible(false);
    progressTimer = ProgressTimer::create(progressSprite);
    placeNode(progressTimer, kProgressFill.x, kProgressFill.y, kProgressFill.scale);
    progressTimer->setPosition(progressBg->getPosition());
    progressTimer->setType(ProgressTimer::Type::BAR);
    progressTimer->setBarChangeRate(Vec2(1, 0));
    progressTimer->setMidpoint(Vec2(1, 0));
    progressTimer->setReverseDirection(true);
    addChild(progressTimer, 0);
    progressTimer->runAction(Sequence::create(ProgressTo::create(float(seconds), 100),
                                              CallFuncN::create([this](Node* n) { runProgessCallback(n); })));
}

void Game666GameSence::runProgessCallback(Node*) { pushStopButtonOrTimeUp(); }

void Game666GameSence::update(float) {
    if (isAnswerRight) {
        if (AudioEngine::getInstance()->isBackgroundMusicPlaying()) runStarAnim();
        return;
    }
    if (!isClipPlaying) return;
    const int t = tickCount++;
    if (t == 0) return;  // the first tick after the clip starts only counts
    if (secondsLeft >= 1) --secondsLeft;
    std::snprintf(textBuffer, sizeof textBuffer, "%d", secondsLeft);
    secondsLabel->setString(textBuffer);
}

void Game666GameSence::pushStopButtonOrTimeUp() {
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
    if (progressTimer) {
        progressTimer->stopAllActions();
        progressTimer->setVisible(false);
    }
    progressBg->setVisible(false);
    secondsLabel->setVisible(false);
    isClipPlaying = false;
    girlSprite->stopAllActions();
    girlSprite->setVisible(false);
    musicButton->setVisible(false);
    addAnswer();
}

void Game666GameSence::initAnswerIds() {
    for (int& a : answerIds) a = 0;
    answerIds[0] = id;
    for (int i = 1; i < 4;) {
        const int candidate = range_random(1, kCatalogueSize);
        if (!isIdInAnswerIds(candidate)) answerIds[i++] = candidate;
    }
    randomArrayOrder(answerIds, 4);
}

bool Game666GameSence::isIdInAnswerIds(int number) const {
    for (int a : answerIds)
        if (a == number) return true;
    return false;
}

void Game666GameSence::addAnswer() {
    initAnswerIds();
    for (int i = 0; i < 4; ++i) {
        Sprite* button = addElement(kAnswerButtons[i]);
        button->setTag(answerIds[i]);
        answerSprites.push_back(button);
        const Text text{kAnswerFontSize, kAnswerButtons[i].x, kAnswerButtons[i].y, kAnswerTextScale,
                        Color3B(0, 0, 0)};
        answerLabels.push_back(
            addText(this, winSize, text, TextTable::text(numberedName("game666_name_", answerIds[i], "")), Size(), kAnswerTextAnchor));
    }
    answerTitle = addElement(kAnswerTitle);
    blink(answerTitle);
}

void Game666GameSence::hiddenAnswer() {
    for (Sprite* s : answerSprites) s->setVisible(false);
    for (Label* l : answerLabels) l->setVisible(false);
}

int Game666GameSence::getNextId() const { return id + 1 > kLastLevel ? kLastLevel : id + 1; }

bool Game666GameSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = touchPoint(touch);
    if (hits(backButton, point, false)) {
        keyback();
    } else if (hits(mainButton, point, false)) {
        keyback();
    } else if (hits(retryButton, point, false)) {
        restart();
    } else if (hits(nextButton, point, false)) {
        id = getNextId();
        restart();
    } else if (hits(musicButton, point, true)) {
        pushMusicButton();
    } else if (!isAnswered) {
        for (Sprite* button : answerSprites)
            if (hits(button, point, false)) {
                answer(button);
                break;
            }
    }
    return true;
}

void Game666GameSence::answer(Sprite* button) {
    stopBlinkAndHidden(answerTitle);
    hiddenAnswer();
    isAnswered = true;
    if (button->getTag() == id) {
        isAnswerRight = true;
        addResultSprites(true);
        AudioEngine::getInstance()->playBackgroundMusic(kSuccessMusic, false);
        if (id > finishGateId) keys::write(GameCatalogue::game666.progressKey, id);
    } else {
        addResultSprites(false);
        playEffect(kFailEffect);
    }
}

void Game666GameSence::addResultSprites(bool right) {
    addElement(right ? (id == kLastLevel ? kPanelFinish : kPanelSuccess) : kPanelFail);
    mainButton = addElement(kMainButton);
    retryButton = addElement(kRetryButton);
    if (right && id != kLastLevel) nextButton = addElement(kNextButton);
}

void Game666GameSence::runStarAnim() {
    const int rx = std::rand();
    const int ry = std::rand();
    const Element star{"game666_anim_star_1.png", float(rx % 81 + 10), float(ry % 61 + 10), kStarScale, kStarZ, Element::kAntiAlias};
    Sprite* sprite = addElement(star);
    sprite->runAction(
        Sequence::create(Animate::create(quiz::frameAnimation(kStarPrefix, kStarFrames, kStarFrameSeconds, false)),
                         CallFuncN::create([this](Node* n) { runStarAnimCallback(n); })));
}

void Game666GameSence::runStarAnimCallback(Node* star) { star->removeFromParentAndCleanup(true); }

void Game666GameSence::restart() {
    if (GameUtil::isEffectOpen) {
        AudioEngine::getInstance()->stopAllEffects();
        playEffect(kClick);
    }
    Scene* scene = Scene::create();
    if (Game666GameSence* layer = create()) scene->addChild(layer);
    Director::getInstance()->replaceScene(TransitionRotoZoom::create(kTransitionSeconds, scene));
}

void Game666GameSence::keyback() {
    playEffect(kClick);
    Scene* gate = Game666GateSence::createScene(GameCatalogue::game666.pageOfLevel(id), true);
    Director::getInstance()->replaceScene(TransitionFadeDown::create(kTransitionSeconds, gate));
}

void Game666GameSence::randomArrayOrder(int* values, int count) {
    for (int i = 0; i < count; ++i) {
        const int j = std::rand() % count;
        if (j != i) std::swap(values[i], values[j]);
    }
}

void Game666GameSence::stopBlink(Node* node) {
    node->stopAllActions();
    node->setVisible(true);
}

void Game666GameSence::stopBlinkAndHidden(Node* node) {
    node->stopAllActions();
    node->setVisible(false);
}
