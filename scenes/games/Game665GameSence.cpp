#include "scenes/games/Game665GameSence.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameCatalogue.h"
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
#include "scenes/games/QuizLayout.h"
#include "scenes/levels/Game665GateSence.h"

using namespace engine;

namespace {

constexpr int kLastLevel = 105;
constexpr float kUpdateInterval = 0.3f;
constexpr const char* kClick = "ef_btn.mp3";

using quiz::Text;
using quiz::addText;

// The screen, in the order it is built.
const Element kBackground{"game665_gamebg.png", 50, 50, 1, -1, 0};
const Element kTopBar{"game665_game_top_bg.png", 50, 83, 0.55f, 0, 0, 0.4f};
const Element kLevelPlate{"game665_gate.png", 25, 82.5f, 0.6f, 0};
const Text kLevelNumber{46, 26.5f, 82.5f, 0.5f, Color3B(255, 255, 255)};
const Element kBackButton{"game665_back.png", 75, 82.5f, 0.6f, 0};
const Element kQuestionBox{"game665_ask_textbg.png", 50, 60, 0.79f, 0, 0, 0.6f};
const Text kTitle{60, 50, 68, 0.5f, Color3B(164, 61, 0)};
const Text kQuestion{40, 50, 38, 0.5f, Color3B(0, 0, 0)};
const Size kQuestionBoxUnits{800, 720};  // the question wraps left-aligned from the top
const Element kCartoon{"game665_anim1.png", 50, 27, 0.8f, 0, Element::kAntiAlias};
const Element kProgressBg{"game665_progessbg.png", 50, 12, 0.63f, 0, Element::kAntiAlias};
const Element kProgressFill{"game665_progess.png", 50, 12, 0.63f, 0, Element::kAntiAlias};
const Element kStopButton{"game665_music_stop.png", 50, 5, 0.7f, 0, Element::kAntiAlias};

// The listening cartoon: "game665_anim1.png".."game665_anim3.png", 0.15 s a frame, looped.
constexpr const char* kCartoonPrefix = "game665_anim";
constexpr int kCartoonFrames = 3;
constexpr float kCartoonFrameSeconds = 0.15f;
constexpr const char* kClipPrefix = "game665_music";  // + level + ".mp3"

// Answer buttons A to D, top to bottom, tags 1 to 4; their texts over them.
const Element kAnswerButtons[4] = {
    {"game665_answer_a.png", 50, 38, 1, 0, Element::kAntiAlias},
    {"game665_answer_b.png", 50, 27, 1, 0, Element::kAntiAlias},
    {"game665_answer_c.png", 50, 16, 1, 0, Element::kAntiAlias},
    {"game665_answer_d.png", 50, 5, 1, 0, Element::kAntiAlias},
};
constexpr float kAnswerFontSize = 44, kAnswerTextScale = 0.5f;
const Vec2 kAnswerTextAnchor{0.35f, 0.5f};

constexpr const char* kSuccessEffect = "game665_game_success.mp3";
constexpr const char* kFailEffect = "game665_game_fail.mp3";

// The result panel.
constexpr float kPanelY = 25, kPanelButtonsY = 13;
constexpr int kPanelZ = 2;
const Element kPanelFinish{"game665_result_finish.png", 50, kPanelY, 1, kPanelZ, Element::kAntiAlias};
const Element kPanelSuccess{"game665_result_success.png", 50, kPanelY, 1, kPanelZ, Element::kAntiAlias};
const Element kPanelFail{"game665_result_fail.png", 50, kPanelY, 1, kPanelZ, Element::kAntiAlias};
const Element kMainButton{"game665_btn_main.png", 25, kPanelButtonsY, 1, kPanelZ, Element::kAntiAlias};
const Element kRetryButton{"game665_btn_retry.png", 50, kPanelButtonsY, 1, kPanelZ, Element::kAntiAlias};
const Element kNextButton{"game665_btn_start.png", 75, kPanelButtonsY, 1, kPanelZ, Element::kAntiAlias};

// Stars: "game665_anim_star_1.png".."_13.png", 0.12 s a frame, once, at x 10..90 %, y 10..70 %.
constexpr const char* kStarPrefix = "game665_anim_star_";
constexpr int kStarFrames = 13;
constexpr float kStarFrameSeconds = 0.12f, kStarScale = 0.15f;
constexpr int kStarZ = 3;

}  // namespace

int Game665GameSence::id = 1;

Scene* Game665GameSence::createScene(int level) {
    id = level;
    return createSceneWith<Game665GameSence>();
}

Game665GameSence* Game665GameSence::create() { return createLayer<Game665GameSence>(); }

Game665GameSence::~Game665GameSence() {
    answerSprites.clear();
    answerLabels.clear();
}


bool Game665GameSence::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();

    readWindowSize();
    finishGateId = keys::read(GameCatalogue::game665.progressKey);
    isAnswered = isAnswerRight = false;
    mainButton = retryButton = nextButton = nullptr;
    initJsonModel(id);

    addElement(kBackground);
    addElement(kTopBar);
    addElement(kLevelPlate);
    std::snprintf(textBuffer, sizeof textBuffer, "%d", id);
    addText(this, winSize, kLevelNumber, textBuffer);
    backButton = addElement(kBackButton);
    addElement(kQuestionBox);
    addText(this, winSize, kTitle, jsonModel->title);
    addText(this, winSize, kQuestion, jsonModel->question, kQuestionBoxUnits);
    animSprite = addElement(kCartoon);
    runAnim();
    audio->playBackgroundMusic(numberedName(kClipPrefix, id, ".mp3").c_str(), false);
    progressBg = addElement(kProgressBg);
    progressSprite = addElement(kProgressFill);
    musicStopButton = addElement(kStopButton);
    runProgess();

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

void Game665GameSence::initJsonModel(int level) {
    jsonModel = std::make_unique<Game665JsonModel>(Game665JsonModel::forLevel(level));
}

void Game665GameSence::runAnim() {
    animSprite->runAction(RepeatForever::create(
        Animate::create(quiz::frameAnimation(kCartoonPrefix, kCartoonFrames, kCartoonFrameSeconds, true))));
}

void Game665GameSence::runProgess() {
    progressSprite->setVisible(false);
    progressTimer = ProgressTimer::create(progressSprite);
    placeNode(progressTimer, kProgressFill.x, kProgressFill.y, kProgressFill.scale);
    progressTimer->setPosition(progressBg->getPosition());
    progressTimer->setType(ProgressTimer::Type::BAR);
    progressTimer->setBarChangeRate(Vec2(1, 0));
    progressTimer->setMidpoint(Vec2(1, 0));
    progressTimer->setReverseDirection(true);
    addChild(progressTimer, 0);
    progressTimer->runAction(Sequence::create(ProgressTo::create(float(jsonModel->pausetime), 100),
                                              CallFuncN::create([this](Node* n) { runProgessCallback(n); })));
}

void Game665GameSence::runProgessCallback(Node*) { pushStopButtonOrTimeUp(); }

void Game665GameSence::pushStopButtonOrTimeUp() {
    AudioEngine::getInstance()->pauseBackgroundMusic();
    progressTimer->stopAllActions();
    progressTimer->setVisible(false);
    progressBg->setVisible(false);
    animSprite->stopAllActions();
    animSprite->setVisible(false);
    musicStopButton->setVisible(false);
    addAnswer();
}

void Game665GameSence::addAnswer() {
    for (int i = 0; i < 4; ++i) {
        Sprite* button = addElement(kAnswerButtons[i]);
        button->setTag(i + 1);
        answerSprites.push_back(button);
        const Text text{kAnswerFontSize, kAnswerButtons[i].x, kAnswerButtons[i].y, kAnswerTextScale,
                        Color3B(0, 0, 0)};
        answerLabels.push_back(addText(this, winSize, text, jsonModel->answer(i), Size(), kAnswerTextAnchor));
    }
}

void Game665GameSence::hiddenAnswer() {
    for (Sprite* s : answerSprites) s->setVisible(false);
    for (Label* l : answerLabels) l->setVisible(false);
}

int Game665GameSence::getNextId() const { return id + 1 > kLastLevel ? kLastLevel : id + 1; }

bool Game665GameSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = touchPoint(touch);
    if (hits(backButton, point, false)) {
        keyback();
    } else if (hits(musicStopButton, point, true)) {
        if (GameUtil::isEffectOpen) {
            AudioEngine::getInstance()->stopAllEffects();
            playEffect(kClick);
        }
        pushStopButtonOrTimeUp();
    } else if (hits(mainButton, point, false)) {
        keyback();
    } else if (hits(retryButton, point, false)) {
        restart();
    } else if (hits(nextButton, point, false)) {
        id = getNextId();
        restart();
    } else if (!isAnswered) {
        for (Sprite* button : answerSprites)
            if (hits(button, point, false)) {
                answer(button);
                break;
            }
    }
    return true;
}

void Game665GameSence::answer(Sprite* button) {
    hiddenAnswer();
    isAnswered = true;
    if (button->getTag() == jsonModel->right) {
        isAnswerRight = true;
        addResultSprites(true);
        playEffect(kSuccessEffect);
        AudioEngine::getInstance()->resumeBackgroundMusic();
        if (id > finishGateId) keys::write(GameCatalogue::game665.progressKey, id);
    } else {
        addResultSprites(false);
        playEffect(kFailEffect);
    }
}

void Game665GameSence::addResultSprites(bool right) {
    addElement(right ? (id == kLastLevel ? kPanelFinish : kPanelSuccess) : kPanelFail);
    mainButton = addElement(kMainButton);
    retryButton = addElement(kRetryButton);
    if (right && id != kLastLevel) nextButton = addElement(kNextButton);
}

void Game665GameSence::update(float) {
    if (isAnswerRight && AudioEngine::getInstance()->isBackgroundMusicPlaying()) runStarAnim();
}

void Game665GameSence::runStarAnim() {
    const int rx = std::rand();
    const int ry = std::rand();
    const Element star{"game665_anim_star_1.png", float(rx % 81 + 10), float(ry % 61 + 10), kStarScale, kStarZ, Element::kAntiAlias};
    Sprite* sprite = addElement(star);
    sprite->runAction(Sequence::create(Animate::create(quiz::frameAnimation(kStarPrefix, kStarFrames, kStarFrameSeconds, false)),
                                       CallFuncN::create([this](Node* n) { runStarAnimCallback(n); })));
}

void Game665GameSence::runStarAnimCallback(Node* star) { star->removeFromParentAndCleanup(true); }

void Game665GameSence::restart() {
    if (GameUtil::isEffectOpen) {
        AudioEngine::getInstance()->stopAllEffects();
        playEffect(kClick);
    }
    Scene* scene = Scene::create();
    if (Game665GameSence* layer = create()) scene->addChild(layer);
    Director::getInstance()->replaceScene(TransitionRotoZoom::create(kTransitionSeconds, scene));
}

void Game665GameSence::keyback() {
    playEffect(kClick);
    Scene* gate = Game665GateSence::createScene(GameCatalogue::game665.pageOfLevel(id), true);
    Director::getInstance()->replaceScene(TransitionFadeDown::create(kTransitionSeconds, gate));
}

void Game665GameSence::randomArrayOrder(int* values, int count) {
    for (int i = 0; i < count; ++i) {
        const int j = std::rand() % count;
        if (j != i) std::swap(values[i], values[j]);
    }
}

void Game665GameSence::stopBlink(Node* node) {
    node->stopAllActions();
    node->setVisible(true);
}

void Game665GameSence::stopBlinkAndHidden(Node* node) {
    node->stopAllActions();
    node->setVisible(false);
}

void Game665GameSence::buttonScale(Node* node) {
    ScaleBy* grow = ScaleBy::create(0.05f, 1.2f);
    node->runAction(Sequence::create(grow, grow->reverse()));
}
