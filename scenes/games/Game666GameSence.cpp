/*
 * Plays one level of a listening quiz as a chain of steps kept in a few flags. init lays out the
 * waiting scene and starts the ticks; the first tap on the music button starts clip, bar and girl.
 * A second tap and the full bar both end in pushStopButtonOrTimeUp, which clears the listening
 * pictures and has addAnswer draw the names. answer then sets isAnswered and, for the right name,
 * isAnswerRight, which turns update from countdown to stars. The static id must hold the level
 * before a layer is created, because clip, seconds and right name all follow from it.
 */
#include "scenes/games/Game666GameSence.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameUtil.h"
#include "core/TextTable.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/TextureCache.h"

using namespace engine;

namespace {

constexpr int kCatalogueSize = 210;  // names 1..210 may be offered
constexpr float kUpdateInterval = 1.0f;  // the countdown's tick and the stars' rhythm
constexpr const char* kClick = "ef_btn.mp3";

// Passed as a plain function pointer, so retry and next can build a new layer without knowing the
// class. It takes no level: the caller sets id first.
SceneLayer* newLayer() { return Game666GameSence::create(); }

// The screen, in the order it is built: first the rows this game shares with its
// four-answer twin (the top bar; the answer buttons and the result panel come later).
FourAnswerTable makeTable() {
    FourAnswerTable t;
    // Here and for id only the address is taken, so the table reads no value that another source
    // file might not have initialised yet.
    t.quiz.game = &GameCatalogue::game666;
    t.quiz.id = &Game666GameSence::id;
    t.quiz.createLayer = newLayer;
    t.quiz.starPrefix = "game666_anim_star_";
    t.background = {"game666_gamebg.png", 50, 50, 1, -1};
    t.topBar = {"game666_game_top_bg.png", 50, 83, 0.55f, 0, 0, 0.4f};
    t.levelPlate = {"game666_gate.png", 25, 82.5f, 0.6f, 0, Element::kAntiAlias};
    t.levelNumber = {46, 26.5f, 82.5f, 0.5f, Color3B(255, 255, 255)};
    t.backButton = {"game666_back.png", 75, 82.5f, 0.6f, 0};
    t.answerButtons[0] = {"game666_answer_a.png", 50, 50, 1, 0, Element::kAntiAlias};
    t.answerButtons[1] = {"game666_answer_b.png", 50, 38, 1, 0, Element::kAntiAlias};
    t.answerButtons[2] = {"game666_answer_c.png", 50, 26, 1, 0, Element::kAntiAlias};
    t.answerButtons[3] = {"game666_answer_d.png", 50, 14, 1, 0, Element::kAntiAlias};
    t.answerFontSize = 50;
    t.panelSuccess = "game666_result_success.png";
    t.panelFinish = "game666_result_finish.png";
    t.panelFail = "game666_result_fail.png";
    t.mainButton = "game666_btn_main.png";
    t.retryButton = "game666_btn_retry.png";
    t.nextButton = "game666_btn_start.png";
    t.panelY = 40;
    t.buttonsY = 28;
    return t;
}
// QuizLayer keeps its QuizGame by reference, so the table has to outlive each scene; at namespace
// scope it does.
const FourAnswerTable kTable = makeTable();

// Then what only this game shows, in the order it is built.
const Element kMusicButton{"game666_music_start.png", 50, 20, 0.85f, 0, Element::kAntiAlias};
constexpr const char* kMusicStopFace = "game666_music_stop.png";
const Element kGirl{"game666_anim_girl_1.png", 50, 50, 1, 0, Element::kAntiAlias};
const Element kProgressBg{"game666_progessbg.png", 50, 70, 0.75f, 0, Element::kAntiAlias};
// Same place and scale as the background: the timer that replaces this sprite takes its position
// from progressBg and its scale from here, and the two must line up.
const Element kProgressFill{"game666_progess.png", 50, 70, 0.75f, 0, Element::kAntiAlias};
const TextElement kSeconds{50, 50, 66, 0.5f, Color3B(255, 255, 255)};
// Over the answers once they show, blinking.
const Element kAnswerTitle{"game666_answer_title.png", 50, 66, 1, 0, Element::kAntiAlias};

// The girl: "game666_anim_girl_1.png".."_8.png", 0.15 s a frame, looped.
constexpr const char* kGirlPrefix = "game666_anim_girl_";
constexpr int kGirlFrames = 8;
// Eight frames of 0.15 s make a loop of 1.2 s.
constexpr float kGirlFrameSeconds = 0.15f;
constexpr const char* kClipPrefix = "game666_ask_";  // + level + ".mp3"

constexpr const char* kSuccessMusic = "game666_game_success.mp3";
constexpr const char* kFailEffect = "game666_game_fail.mp3";

}  // namespace

int Game666GameSence::id = 1;

Game666GameSence::Game666GameSence() : FourAnswerLayer(kTable) {}

Scene* Game666GameSence::createScene(int level) {
    // Set before the scene is built, because init reads id for the seconds and the progress state.
    id = level;
    return createSceneWith<Game666GameSence>();
}

Game666GameSence* Game666GameSence::create() { return createLayer<Game666GameSence>(); }

bool Game666GameSence::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();

    readWindowSize();
    readLevelState();
    isClipPlaying = false;
    musicTaps = tickCount = 0;
    // Level 7 reads the entry "game666_second_7". seconds keeps the full length for the bar, while
    // secondsLeft is the copy that update counts down.
    seconds = secondsLeft = TextTable::integer(numberedName("game666_second_", id, ""));

    addTopBar();
    TextureCache* cache = TextureCache::getInstance();
    musicStartTexture = cache->addImage(kMusicButton.picture);
    // Loaded with the scene, so the first tap only has to swap the button's texture.
    musicStopTexture = cache->addImage(kMusicStopFace);
    musicButton = addElement(kMusicButton);
    girlSprite = addElement(kGirl);
    progressBg = addElement(kProgressBg);
    progressSprite = addElement(kProgressFill);
    std::snprintf(textBuffer, sizeof textBuffer, "%d", secondsLeft);
    secondsLabel = addText(kSeconds, textBuffer);

    // No clip yet: the scene waits, silent, for the play button.
    registerListeners();
    // The ticks run from here on, not from the tap; until isClipPlaying is set they change
    // nothing.
    scheduleUpdate(kUpdateInterval);
    return true;
}

// musicTaps selects the step, so a third or later call gives at most the click. The click comes
// before the clip starts, and stopping the other effects first keeps it from overlapping them.
void Game666GameSence::pushMusicButton() {
    if (GameUtil::isEffectOpen) {
        AudioEngine::getInstance()->stopAllEffects();
        playEffect(kClick);
    }
    ++musicTaps;
    if (musicTaps == 1) {
        AudioEngine::getInstance()->playBackgroundMusic(numberedName(kClipPrefix, id, ".mp3").c_str(), false);
        // Creates progressTimer, which pushStopButtonOrTimeUp uses without a null check; listening
        // can therefore end only after this call.
        runProgess();
        isClipPlaying = true;
        runGirlAnim();
        musicButton->setTexture(musicStopTexture);
    } else if (musicTaps == 2) {
        pushStopButtonOrTimeUp();
    }
}

void Game666GameSence::runGirlAnim() {
    // Repeats without an end of its own, so pushStopButtonOrTimeUp has to stop it.
    girlSprite->runAction(
        RepeatForever::create(Animate::create(frameAnimation(kGirlPrefix, kGirlFrames, kGirlFrameSeconds, true))));
}

void Game666GameSence::runProgess() {
    // The lambda reads the progressTimer member when the bar is full, by which time this
    // assignment is long done.
    progressTimer = runListeningBar(progressSprite, progressBg->getPosition(), kProgressFill.scale, float(seconds),
                                    [this] { runProgessCallback(progressTimer); });
}

void Game666GameSence::runProgessCallback(Node*) { pushStopButtonOrTimeUp(); }

void Game666GameSence::update(float dt) {
    // Tested first because isClipPlaying is false by the time an answer is possible; the test
    // below would otherwise return before the stars.
    if (isAnswerRight) {
        QuizLayer::update(dt);  // the star shower
        return;
    }
    if (!isClipPlaying) return;
    // The ticks keep the scene's own one-second rhythm; the first after the clip starts
    // only counts, so the first drop comes 1 to 2 s after the tap. Never below 0.
    const int t = tickCount++;
    if (t == 0) return;
    // With 3 seconds the ticks show 3, 2, 1, 0 and then stay at 0. The label does not end
    // listening, the bar does: for 10 seconds about ten ticks fall before the bar is full, the
    // first without a drop, so the label leaves at about 1.
    if (secondsLeft >= 1) --secondsLeft;
    std::snprintf(textBuffer, sizeof textBuffer, "%d", secondsLeft);
    secondsLabel->setString(textBuffer);
}

void Game666GameSence::pushStopButtonOrTimeUp() {
    // Stopped, not paused: the verdict plays its own music.
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
    // Stopping the bar's actions also drops its pending end, so listening ends once.
    progressTimer->stopAllActions();
    progressTimer->setVisible(false);
    progressBg->setVisible(false);
    secondsLabel->setVisible(false);
    // From here update leaves the countdown alone, so the hidden label is no longer rewritten.
    isClipPlaying = false;
    girlSprite->stopAllActions();
    girlSprite->setVisible(false);
    musicButton->setVisible(false);
    addAnswer();
}

void Game666GameSence::initAnswerIds() {
    // Clears numbers of an earlier draw, which would otherwise count as taken. 0 can mark an empty
    // place because candidates start at 1.
    for (int& a : answerIds) a = 0;
    answerIds[0] = id;
    // i moves on only when a candidate is accepted. With id 5 and the draws 17, 5, 17, 90, 3 the
    // second 5 and 17 are refused and the array becomes 5, 17, 90, 3.
    for (int i = 1; i < 4;) {
        const int candidate = range_random(1, kCatalogueSize);
        if (!isIdInAnswerIds(candidate)) answerIds[i++] = candidate;
    }
    // Needed because the right number has been at place 0 until now; the swaps keep the four
    // numbers distinct.
    randomArrayOrder(answerIds, 4);
}

bool Game666GameSence::isIdInAnswerIds(int number) const {
    for (int a : answerIds)
        if (a == number) return true;
    return false;
}

void Game666GameSence::addAnswer() {
    initAnswerIds();
    // The button gets both its place i, for A to D, and the name's number, which answer needs to
    // judge the tap.
    for (int i = 0; i < 4; ++i)
        addAnswerButton(i, answerIds[i], TextTable::text(numberedName("game666_name_", answerIds[i], "")));
    answerTitle = addElement(kAnswerTitle);
    blink(answerTitle);
}

bool Game666GameSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = touchPoint(touch);
    if (hits(backButton, point, false)) {
        keyback();
        return true;
    }
    // Comes before the isAnswered test, since the panel's buttons are used after the answer has
    // been given.
    if (touchPanelButtons(point)) return true;
    if (hits(musicButton, point, true)) {
        pushMusicButton();
        return true;
    }
    // A second answer is ignored here, so the verdict runs once a scene.
    if (isAnswered) return true;
    if (Sprite* button = answerAt(point)) answer(button);
    return true;
}

void Game666GameSence::answer(Sprite* button) {
    stopBlinkAndHidden(answerTitle);
    hiddenAnswer();
    isAnswered = true;
    // Compares name numbers, not places: the tag has to be the number drawn by initAnswerIds.
    if (button->getTag() == id) {
        isAnswerRight = true;
        addResultSprites(true);
        // Also times the star shower, since QuizLayer::update adds stars only while background
        // music plays. The wrong answer uses an effect instead and leaves isAnswerRight false.
        AudioEngine::getInstance()->playBackgroundMusic(kSuccessMusic, false);
        // false keeps returnLevelId on this level, so leaving opens the page of the level just
        // played.
        storeRightAnswer(false);
    } else {
        addResultSprites(false);
        playEffect(kFailEffect);
    }
}
