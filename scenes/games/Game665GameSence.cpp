/*
 * Runs one quiz level in three phases: listening, answering and result. init loads the level's
 * record, builds the screen, and starts the clip, the cartoon and the listening bar. Either the
 * bar's end or a tap on the stop button leads to pushStopButtonOrTimeUp, which clears the
 * listening parts and adds the answers. A tap on an answer goes through onTouchBegan to answer,
 * which compares the button's tag with the record and shows the result panel. The flag isAnswered,
 * set there, closes the answering phase.
 */
#include "scenes/games/Game665GameSence.h"

#include <cstdlib>

#include "core/GameUtil.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kUpdateInterval = 0.3f;  // the star shower's rhythm
constexpr const char* kClick = "ef_btn.mp3";

SceneLayer* newLayer() { return Game665GameSence::create(); }

// The screen, in the order it is built: first the rows this game shares with its
// four-answer twin (the top bar; the answer buttons and the result panel come later).
FourAnswerTable makeTable() {
    FourAnswerTable t;
    t.quiz.game = &GameCatalogue::game665;
    // A pointer, not a value: the table is built once at start-up, while id changes with the level
    // being played.
    t.quiz.id = &Game665GameSence::id;
    t.quiz.createLayer = newLayer;
    t.quiz.starPrefix = "game665_anim_star_";
    t.background = {"game665_gamebg.png", 50, 50, 1, -1};
    t.topBar = {"game665_game_top_bg.png", 50, 83, 0.55f, 0, 0, 0.4f};
    t.levelPlate = {"game665_gate.png", 25, 82.5f, 0.6f, 0};
    t.levelNumber = {46, 26.5f, 82.5f, 0.5f, Color3B(255, 255, 255)};
    t.backButton = {"game665_back.png", 75, 82.5f, 0.6f, 0};
    t.answerButtons[0] = {"game665_answer_a.png", 50, 38, 1, 0, Element::kAntiAlias};
    t.answerButtons[1] = {"game665_answer_b.png", 50, 27, 1, 0, Element::kAntiAlias};
    t.answerButtons[2] = {"game665_answer_c.png", 50, 16, 1, 0, Element::kAntiAlias};
    t.answerButtons[3] = {"game665_answer_d.png", 50, 5, 1, 0, Element::kAntiAlias};
    t.answerFontSize = 44;
    t.panelSuccess = "game665_result_success.png";
    t.panelFinish = "game665_result_finish.png";
    t.panelFail = "game665_result_fail.png";
    t.mainButton = "game665_btn_main.png";
    t.retryButton = "game665_btn_retry.png";
    t.nextButton = "game665_btn_start.png";
    t.panelY = 25;
    t.buttonsY = 13;
    return t;
}
const FourAnswerTable kTable = makeTable();

// Then what only this game shows, in the order it is built.
const Element kQuestionBox{"game665_ask_textbg.png", 50, 60, 0.79f, 0, 0, 0.6f};
const TextElement kTitle{60, 50, 68, 0.5f, Color3B(164, 61, 0)};
// The question wraps in a box of 800 x 720 label units, left-aligned from the top.
const TextElement kQuestion{40, 50, 38, 0.5f, Color3B(0, 0, 0)};
// Measured before the text's scale factor: at 0.5, 800 x 720 units are drawn as 400 x 360.
const Size kQuestionBoxUnits{800, 720};
const Element kCartoon{"game665_anim1.png", 50, 27, 0.8f, 0, Element::kAntiAlias};
const Element kProgressBg{"game665_progessbg.png", 50, 12, 0.63f, 0, Element::kAntiAlias};
const Element kProgressFill{"game665_progess.png", 50, 12, 0.63f, 0, Element::kAntiAlias};
const Element kStopButton{"game665_music_stop.png", 50, 5, 0.7f, 0, Element::kAntiAlias};

// The listening cartoon: "game665_anim1.png".."game665_anim3.png", 0.15 s a frame, looped.
constexpr const char* kCartoonPrefix = "game665_anim";
constexpr int kCartoonFrames = 3;
constexpr float kCartoonFrameSeconds = 0.15f;
constexpr const char* kClipPrefix = "game665_music";  // + level + ".mp3"

constexpr const char* kSuccessEffect = "game665_game_success.mp3";
constexpr const char* kFailEffect = "game665_game_fail.mp3";

}  // namespace

// create() called without createScene plays level 1.
int Game665GameSence::id = 1;

// The base keeps a reference to the table, not a copy, so the table must outlive the scene; kTable
// does, having static storage.
Game665GameSence::Game665GameSence() : FourAnswerLayer(kTable) {}

Scene* Game665GameSence::createScene(int level) {
    // Must be set before the scene is built, because init reads id for both the record and the
    // clip's name.
    id = level;
    return createSceneWith<Game665GameSence>();
}

Game665GameSence* Game665GameSence::create() { return createLayer<Game665GameSence>(); }

bool Game665GameSence::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    AudioEngine* audio = AudioEngine::getInstance();
    // Silences what an earlier scene left playing, so that it does not run on while this screen is
    // being built.
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();

    readWindowSize();
    readLevelState();
    // Has to precede the texts and the bar, which read jsonModel; until this call the pointer is
    // null.
    initJsonModel(id);

    addTopBar();
    addElement(kQuestionBox);
    addText(kTitle, jsonModel->title);
    addText(kQuestion, jsonModel->question)->setDimensions(kQuestionBoxUnits.width, kQuestionBoxUnits.height);
    animSprite = addElement(kCartoon);
    runAnim();
    // Level 7 plays "game665_music7.mp3"; false means the clip is not looped.
    audio->playBackgroundMusic(numberedName(kClipPrefix, id, ".mp3").c_str(), false);
    progressBg = addElement(kProgressBg);
    progressSprite = addElement(kProgressFill);
    musicStopButton = addElement(kStopButton);
    // Started only after progressBg and progressSprite are set, since both are used to build the
    // bar.
    runProgess();

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

void Game665GameSence::initJsonModel(int level) {
    // A further call frees the former record, so a pointer taken from getJsonModel earlier is no
    // longer valid.
    jsonModel = std::make_unique<Game665JsonModel>(Game665JsonModel::forLevel(level));
}

void Game665GameSence::runAnim() {
    animSprite->runAction(RepeatForever::create(
        Animate::create(frameAnimation(kCartoonPrefix, kCartoonFrames, kCartoonFrameSeconds, true))));
}

void Game665GameSence::runProgess() {
    // The lambda captures this, not the timer, so it reads progressTimer when the bar ends. By
    // then the assignment on this line is done, although the lambda is created before it.
    progressTimer = runListeningBar(progressSprite, progressBg->getPosition(), kProgressFill.scale,
                                    float(jsonModel->pausetime), [this] { runProgessCallback(progressTimer); });
}

void Game665GameSence::runProgessCallback(Node*) { pushStopButtonOrTimeUp(); }

void Game665GameSence::pushStopButtonOrTimeUp() {
    // Paused, not stopped: a right answer plays the rest of the clip.
    AudioEngine::getInstance()->pauseBackgroundMusic();
    // Stopping the bar's actions also drops its pending end, so listening ends once.
    progressTimer->stopAllActions();
    progressTimer->setVisible(false);
    progressBg->setVisible(false);
    // The listening parts must go before the answers come, as they share places: the cartoon and
    // button B both stand at y 27, the stop button and button D both at y 5.
    animSprite->stopAllActions();
    animSprite->setVisible(false);
    musicStopButton->setVisible(false);
    addAnswer();
}

void Game665GameSence::addAnswer() {
    // The index counts from 0 but the tag from 1, to match the record's right field: right = 3 is
    // met by i = 2, answer C.
    for (int i = 0; i < 4; ++i) addAnswerButton(i, i + 1, jsonModel->answer(i));
}

bool Game665GameSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = touchPoint(touch);
    if (hits(backButton, point, false)) {
        keyback();
        return true;
    }
    if (hits(musicStopButton, point, true)) {
        if (GameUtil::isEffectOpen) {
            // Stopping comes first; the other way round it would cut off the click as well.
            AudioEngine::getInstance()->stopAllEffects();
            playEffect(kClick);
        }
        pushStopButtonOrTimeUp();
        return true;
    }
    // The panel buttons are tested before isAnswered because they are needed after the verdict.
    // Once it has fallen, other taps end here, so a second answer cannot be given.
    if (touchPanelButtons(point) || isAnswered) return true;
    // Before the answers appear the list is empty, so listening taps reach nothing here.
    if (Sprite* button = answerAt(point)) answer(button);
    return true;
}

void Game665GameSence::answer(Sprite* button) {
    hiddenAnswer();
    // Set for right and wrong answers alike, whereas isAnswerRight is touched only in the right
    // branch.
    isAnswered = true;
    if (button->getTag() == jsonModel->right) {
        isAnswerRight = true;
        addResultSprites(true);
        playEffect(kSuccessEffect);
        // Continues from where pushStopButtonOrTimeUp paused the clip; after a wrong answer it
        // stays paused.
        AudioEngine::getInstance()->resumeBackgroundMusic();
        storeRightAnswer(false);
    } else {
        addResultSprites(false);
        playEffect(kFailEffect);
    }
}
