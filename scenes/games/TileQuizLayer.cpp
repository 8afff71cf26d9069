/*
 * Runs one tile quiz from the listening phase to the result panel. init builds the screen and
 * starts the song; the stop button or the end of the bar leads to pushStopButtonOrTimeUp, which
 * puts up the tiles. choose accepts a single tap and starts the mark, and the mark's callback
 * opens the panel. Tile pictures and texts carry their song id as tag, which links them to the
 * board and to the level. Hints and answers do not change the points directly: a flying picture
 * carries each change until it lands.
 */
#include "scenes/games/TileQuizLayer.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameUtil.h"
#include "core/TextTable.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"

using namespace engine;

namespace {

constexpr float kUpdateInterval = 0.3f;

// The two numbers of the top bar: text, "Arial" 40 at half size, white.
constexpr float kTopFontSize = 40, kTopTextScale = 0.5f;
constexpr float kLevelNumberX = 30, kPointLabelX = 75, kTopTextY = 84.2f;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);

// The girl: three frames, 0.15 s each, looping.
constexpr int kGirlFrames = 3;
constexpr float kGirlFrameSeconds = 0.15f;

// Tiles: the background picture at 0.6, the text "Arial" 40 at half size, white.
constexpr float kTileScale = 0.6f, kTileFontSize = 40, kTileTextScale = 0.5f;

// The pointing hand: two frames, 0.3 s each, half size, right of and below the tile's
// centre by (13, 23) design units.
constexpr int kHandFrames = 2;
constexpr float kHandFrameSeconds = 0.3f, kHandScale = 0.5f;
// Scaled by the window like everything else: on a 480 x 800 window a tile at (120, 456) gets its
// hand at (133, 433), on 960 x 1600 the offset doubles to (26, 46).
constexpr float kHandDX = 13, kHandDY = 23;
constexpr int kHandZ = 3;

// Hint costs, and the refusal's blink of the point label: 2 blinks in 1 s.
constexpr int kAnswerHintCost = 5;
constexpr float kRefusalBlinkSeconds = 1.0f;
constexpr int kRefusalBlinks = 2;

// Flying point pictures: tag, picture number, change. They rise 50 design units over 1 s,
// fly to the point label over 0.5 s and count when they land.
struct PointChange {
    int tag;
    int pictureNumber;
    int delta;
};
// The picture number matches the size of the change, so +3 shows picture 3 and -5 shows picture 5.
// Tags must stay distinct, because changeOfTag returns the first entry that matches.
constexpr PointChange kRightAnswerGain{0, 3, +3};
constexpr PointChange kWrongAnswerLoss{1, 1, -1};
constexpr PointChange kDeleteHintCost{2, 1, -1};
constexpr PointChange kAnswerHintCostChange{5, 5, -kAnswerHintCost};
constexpr PointChange kPointChanges[] = {kRightAnswerGain, kWrongAnswerLoss, kDeleteHintCost, kAnswerHintCostChange};
constexpr float kPointScale = 0.25f, kPointRise = 50, kRiseSeconds = 1.0f, kFlySeconds = 0.5f;

// The mark: 3 blinks in 1.55 s over the tapped tile, at 0.4; its tag is the outcome.
constexpr int kMarkRight = 1, kMarkWrong = 2;
constexpr float kMarkScale = 0.4f, kMarkBlinkSeconds = 1.55f;
constexpr int kMarkBlinks = 3;

// Result panel (z 2): panel at (50, 35) 0.8; main, retry, next at y 23, scale 1; the
// texts at half size, black; the mark again at (50, 35) 0.4, blinking for ever.
constexpr float kPanelX = 50, kPanelY = 35, kPanelScale = 0.8f;
constexpr float kButtonY = 23, kMainX = 25, kRetryX = 50, kNextX = 75, kButtonScale = 1;
constexpr float kResultTextScale = 0.5f, kAuthorY = 40, kFailLineY = 35;

// Returns null for a tag outside the table, and playPointAnimam then shows and changes nothing.
const PointChange* changeOfTag(int tag) {
    for (const PointChange& c : kPointChanges)
        if (c.tag == tag) return &c;
    return nullptr;
}

// Frame numbers start at 1, so a count of 3 loads frames 1, 2 and 3. The animation itself does not
// loop; callers wrap it in RepeatForever.
Animation* frames(const std::string& prefix, int count, float delay, bool restore) {
    Animation* animation = Animation::create();
    for (int n = 1; n <= count; ++n) animation->addSpriteFrameWithFile(SceneLayer::numberedName(prefix.c_str(), n));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return animation;
}

void stopMusicIfPlaying() {
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
}

}  // namespace

// The vectors hold plain pointers to nodes that were added to the layer, so clearing them deletes
// no sprite or label.
TileQuizLayer::~TileQuizLayer() {
    answerSprites.clear();
    answerLabels.clear();
}

std::string TileQuizLayer::name(const char* rest) const { return std::string(table.prefix) + "_" + rest; }

bool TileQuizLayer::init() {
    if (!Layer::init()) return false;
    // Seeds the std::rand that later fills the board and draws the delete hint.
    std::srand(unsigned(currentTime()));
    stopMusicIfPlaying();

    readWindowSize();
    readLevelState();
    const int id = level();
    if (table.timed) timeLimit = TextTable::integer(numberedName(table.askTimeKey, id, ""));
    removedCount = 0;
    // Assignment overwrites the board in place, so the answerIds reference, bound to the array
    // inside it, stays valid. The ids remain 0 until addAnswer draws them.
    board = TileBoard(id, lastLevel());

    addElement(table.background);
    addElement(table.topBar);
    addElement(table.levelPicture);
    addLabel(std::to_string(id), kTopFontSize, kLevelNumberX, kTopTextY, kTopTextScale, kWhite, 0);
    addElement(table.pointPicture);
    pointLabel = addLabel(std::to_string(points), kTopFontSize, kPointLabelX, kTopTextY, kTopTextScale, kWhite, 0);
    backButton = addElement(table.backButton);
    deleteHintButton = addElement(table.deleteHintButton);
    answerHintButton = addElement(table.answerHintButton);
    girlSprite = addElement(table.girl);
    if (table.timed) {
        belowTimeSprite = addElement(table.belowTime);
        progressBg = addElement(table.progressBg);
        progressSprite = addElement(table.progress);
    }
    musicStopButton = addElement(table.stopButton);

    const std::string song = numberedName((std::string(table.prefix) + "_").c_str(), id, ".mp3");
    AudioEngine::getInstance()->playBackgroundMusic(song.c_str(), table.loopSong);
    // Has to be set before the stop button or the bar can end listening, since
    // pushStopButtonOrTimeUp returns at once while it is false.
    listening = true;
    if (table.timed) runProgess();
    runGirlAnim();

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

// ---- listening ----

void TileQuizLayer::runProgess() {
    if (!progressSprite || !progressBg) return;
    // The callback captures this and reads progressTimer when it fires, by which time the
    // assignment on this line has been made.
    progressTimer = runListeningBar(progressSprite, progressBg->getPosition(), table.progressScale, float(timeLimit),
                                    [this] { runProgessCallback(progressTimer); });
}

void TileQuizLayer::runProgessCallback(Node*) { pushStopButtonOrTimeUp(); }

void TileQuizLayer::runGirlAnim() {
    if (!girlSprite) return;
    girlSprite->runAction(
        RepeatForever::create(Animate::create(frames(name("anim"), kGirlFrames, kGirlFrameSeconds, true))));
}

// Reached from the stop button and from the end of the bar. The listening flag lets only the first
// call through; a second would add another ten tiles over the first ten. The bar's nodes are
// tested for null because an untimed game never creates them.
void TileQuizLayer::pushStopButtonOrTimeUp() {
    if (!listening) return;
    listening = false;
    stopMusicIfPlaying();
    if (belowTimeSprite) belowTimeSprite->setVisible(false);
    if (progressTimer) {
        // Stops the running bar, so that an early press of the stop button does not leave it to
        // run out during the answers.
        progressTimer->stopAllActions();
        progressTimer->setVisible(false);
    }
    if (progressBg) progressBg->setVisible(false);
    girlSprite->stopAllActions();
    girlSprite->setVisible(false);
    musicStopButton->setVisible(false);
    addAnswer();
}

// ---- the answers ----

void TileQuizLayer::initAnswerIds() { board.initAnswerIds(std::rand); }

// Draws the board first, then adds a picture and a text for each place. Both get the drawn id as
// tag, which is how hiding, hinting and choosing find them later.
void TileQuizLayer::addAnswer() {
    initAnswerIds();
    // Element takes a bare char pointer, so the string is held here for as long as the loop uses
    // it.
    const std::string tileBackground = name("answerbg.png");
    for (int i = 0; i < TileBoard::kTiles; ++i) {
        const int id = board.answerId(i);
        Sprite* tile = addElement(Element{tileBackground.c_str(), TileBoard::tileX(i), TileBoard::tileY(i), kTileScale});
        tile->setTag(id);
        answerSprites.push_back(tile);
        Label* text = addLabel(TextTable::text(numberedName(table.tileTextKey, id, "")), kTileFontSize,
                               TileBoard::tileX(i), TileBoard::tileY(i), kTileTextScale, kWhite, 0);
        text->setTag(id);
        answerLabels.push_back(text);
    }
    deleteHintButton->setVisible(true);
    answerHintButton->setVisible(true);
}

// An id that no tile shows counts as not visible, and so does any id before the tiles exist.
bool TileQuizLayer::isAnswerVisible(int tileId) const {
    for (Sprite* tile : answerSprites)
        if (tile->getTag() == tileId) return tile->isVisible();
    return false;
}

// Picture and text are separate nodes sharing one tag, so both lists are searched; hiding only the
// picture would leave the text floating. The ids of a drawn board are distinct, so each search can
// stop at its first match.
void TileQuizLayer::hiddenAnswer(int tileId) {
    for (Sprite* tile : answerSprites)
        if (tile->getTag() == tileId) {
            tile->setVisible(false);
            break;
        }
    for (Label* text : answerLabels)
        if (text->getTag() == tileId) {
            text->setVisible(false);
            break;
        }
}

// Only hides: the nodes stay in the layer and in both vectors.
void TileQuizLayer::hiddenAnswer() {
    for (Sprite* tile : answerSprites) tile->setVisible(false);
    for (Label* text : answerLabels) text->setVisible(false);
}

// The right tile is the one whose tag equals the level, wherever the shuffle put it. Without such
// a tile no hand appears and handSprite stays null.
void TileQuizLayer::showRightAnswer() {
    for (Sprite* tile : answerSprites) {
        if (tile->getTag() != level()) continue;
        runAnimRepeatForever(name("handanim_").c_str(), kHandFrames,
                             tile->getPositionX() + winSize.width / 480.0f * kHandDX,
                             tile->getPositionY() - winSize.height / 800.0f * kHandDY, kHandScale, kHandFrameSeconds);
        return;
    }
}

void TileQuizLayer::runAnimRepeatForever(const char* prefix, int count, float x, float y, float scale, float delay) {
    const std::string first = numberedName(prefix, 1);
    // handSprite also records that the answer hint was used: answerHint refuses a second hand once
    // it is set, and choose withholds the gain while the hand is visible.
    handSprite = Sprite::createWithTexture(TextureCache::getInstance()->addImage(first));
    handSprite->setPosition(x, y);
    handSprite->setScale(winSize.width / 480.0f * scale, winSize.height / 800.0f * scale);
    if (Texture2D* texture = handSprite->getTexture()) texture->setAntiAliasTexParameters();
    addChild(handSprite, kHandZ);
    handSprite->runAction(RepeatForever::create(Animate::create(frames(prefix, count, delay, true))));
}

// ---- touches ----

bool TileQuizLayer::onTouchBegan(Touch* touch, Event*) {
    // The chain runs at most one action per touch, with buttons tested before tiles. The main,
    // retry and next pointers stay null until the result panel creates them, and tiles are
    // considered only while no answer has been given.
    const Vec2 p = touchPoint(touch);
    if (hits(backButton, p, false)) {
        keyback();
    } else if (hits(mainButton, p, false)) {
        keyback();
    } else if (hits(retryButton, p, false)) {
        retry();
    } else if (hits(nextButton, p, false)) {
        next();
    } else if (hits(deleteHintButton, p, true)) {
        deleteHint();
    } else if (hits(answerHintButton, p, true)) {
        answerHint();
    } else if (hits(musicStopButton, p, true)) {
        if (GameUtil::isEffectOpen) {
            AudioEngine::getInstance()->stopAllEffects();
            playEffect(name("buttonclick.wav").c_str());
        }
        pushStopButtonOrTimeUp();
    } else if (!isAnswered) {
        for (Sprite* tile : answerSprites)
            if (hits(tile, p, true)) {
                choose(tile);
                break;
            }
    }
    return true;
}

void TileQuizLayer::refuseForPoints() {
    playEffect(name("wrong.mp3").c_str());
    // A refusal during an earlier blink could find the label in its hidden half, so the old blink
    // is stopped and the label shown before a new one starts.
    pointLabel->stopAllActions();
    pointLabel->setVisible(true);
    pointLabel->runAction(Blink::create(kRefusalBlinkSeconds, kRefusalBlinks));
}

void TileQuizLayer::deleteHint() {
    if (isAnswered) return;
    // Points are tested here and taken when the picture lands: two quick presses with one
    // point both pass, and the count stops at 0.
    if (points <= 0) {
        refuseForPoints();
        return;
    }
    // With nine wrong tiles gone there is nothing left to remove, so the press gets the refusal
    // sound and costs no point.
    if (removedCount == TileBoard::kTiles - 1) {
        playEffect(name("wrong.mp3").c_str());
        return;
    }
    playEffect(name("buttonclick.wav").c_str());
    // The board picks the tile and marks it removed; the returned id then selects the picture and
    // text to hide. removedCount advances in step with the board's own count.
    const int removed = board.removeWrongTile(std::rand);
    hiddenAnswer(removed);
    ++removedCount;
    playPointAnimam(deleteHintButton->getPositionX(), deleteHintButton->getPositionY(), pointLabel->getPositionX(),
                    pointLabel->getPositionY(), false, kDeleteHintCost.tag);
}

void TileQuizLayer::answerHint() {
    if (isAnswered) return;
    // Exactly 5 points are enough, 4 are refused.
    if (points < kAnswerHintCost) {
        refuseForPoints();
        return;
    }
    // The hand is already there, so a second press is refused without charging another 5 points.
    if (handSprite) {
        playEffect(name("wrong.mp3").c_str());
        return;
    }
    playEffect(name("buttonclick.wav").c_str());
    showRightAnswer();
    playPointAnimam(answerHintButton->getPositionX(), answerHintButton->getPositionY(), pointLabel->getPositionX(),
                    pointLabel->getPositionY(), false, kAnswerHintCostChange.tag);
}

void TileQuizLayer::choose(Sprite* tile) {
    // Set before anything else, so that further tile taps and both hints are ignored while the
    // mark blinks.
    isAnswered = true;
    chosenId = tile->getTag();
    const float x = tile->getPositionX(), y = tile->getPositionY();
    // Points move only on a level above finishGateId: if that is 7, level 8 can gain or lose
    // points, while replaying level 7 changes nothing.
    const bool firstTry = level() > finishGateId;
    const float toX = pointLabel->getPositionX(), toY = pointLabel->getPositionY();
    if (chosenId == level()) {
        isAnswerRight = true;
        // A right answer found with the hand earns nothing, but a wrong one still loses its point
        // whether or not the hand was shown.
        const bool hinted = handSprite && handSprite->isVisible();
        if (!hinted && firstTry) playPointAnimam(x, y, toX, toY, true, kRightAnswerGain.tag);
        resultBlink(x, y, true);
    } else {
        isAnswerRight = false;
        if (firstTry) playPointAnimam(x, y, toX, toY, false, kWrongAnswerLoss.tag);
        resultBlink(x, y, false);
    }
}

void TileQuizLayer::keyback() { leaveToLevelSelect(); }

// ---- points, mark, result ----

void TileQuizLayer::playPointAnimam(float fromX, float fromY, float toX, float toY, bool add, int tag) {
    // For a gain the passed tag is ignored in the lookup and the right answer's entry is used; for
    // a loss the tag tells the wrong answer from the two hints.
    const PointChange* change = changeOfTag(add ? kRightAnswerGain.tag : tag);
    if (!change) return;
    // With prefix "game602" and the delete hint this builds "game602_point_rm1.png".
    std::snprintf(textBuffer, sizeof textBuffer, "%s%d%s", name(add ? "point_add" : "point_rm").c_str(),
                  change->pictureNumber, ".png");
    Sprite* picture = Sprite::createWithTexture(TextureCache::getInstance()->addImage(textBuffer));
    picture->setPosition(fromX, fromY);
    picture->setAnchorPoint(Vec2(0.5f, 0));
    picture->setScale(winSize.width / 480.0f * kPointScale, winSize.height / 800.0f * kPointScale);
    picture->setTag(tag);
    if (Texture2D* texture = picture->getTexture()) texture->setAntiAliasTexParameters();
    addChild(picture);
    // The pending change is registered before the flight starts, and landPoints gets the same node
    // when it ends, 1.0 + 0.5 = 1.5 s later.
    beginPointChange(picture, change->delta);
    picture->runAction(Sequence::create(MoveTo::create(kRiseSeconds, Vec2(fromX, fromY + winSize.height / 800.0f * kPointRise)),
                                        MoveTo::create(kFlySeconds, Vec2(toX, toY)),
                                        CallFuncN::create([this](Node* node) { playPointAnimamFinishCallback(node); })));
}

void TileQuizLayer::playPointAnimamFinishCallback(Node* node) { landPoints(node); }

void TileQuizLayer::resultBlink(float x, float y, bool right) {
    playEffect(name(right ? "answer_right.mp3" : "answer_wrong.mp3").c_str());
    Sprite* mark = Sprite::createWithTexture(
        TextureCache::getInstance()->addImage(name(right ? "answer_right.png" : "answer_wrong.png")));
    mark->setPosition(x, y);
    mark->setScale(winSize.width / 480.0f * kMarkScale, winSize.height / 800.0f * kMarkScale);
    // The finish callback receives only the node, so the tag is what carries the outcome to it.
    mark->setTag(right ? kMarkRight : kMarkWrong);
    if (Texture2D* texture = mark->getTexture()) texture->setAntiAliasTexParameters();
    addChild(mark);
    beginMark(mark, right, true);
    mark->runAction(Sequence::create(Blink::create(kMarkBlinkSeconds, kMarkBlinks),
                                     CallFuncN::create([this](Node* node) { resultBlinkCallback(node); })));
}

void TileQuizLayer::resultBlinkCallback(Node* node) {
    // Read before the node is removed, because removal may destroy it.
    const int tag = node->getTag();
    node->removeFromParentAndCleanup(true);
    endMark();  // a right answer's progress is stored now
    hiddenAnswer();
    // The hand is hidden but the pointer is kept.
    if (handSprite) {
        handSprite->stopAllActions();
        handSprite->setVisible(false);
    }
    answerHintButton->setVisible(false);
    deleteHintButton->setVisible(false);
    if (tag == kMarkWrong) {
        playEffect(name("game_fail.mp3").c_str());
        addResultSprites(false);
    } else if (tag == kMarkRight) {
        // For level 12 of "game602" the name becomes "game602_12_a.mp3"; the clip plays once.
        std::snprintf(textBuffer, sizeof textBuffer, "%s%d%s", name("").c_str(), level(), "_a.mp3");
        AudioEngine::getInstance()->playBackgroundMusic(textBuffer, false);
        addResultSprites(true);
    }
}

void TileQuizLayer::addResultSprites(bool success) {
    const bool last = level() == lastLevel();
    // A wrong answer shows the fail panel even on the last level; the finish panel needs a right
    // answer there.
    const std::string panel = name(!success ? "result_fail.png" : last ? "result_finish.png" : "result_success.png");
    addPanelPicture(panel.c_str(), kPanelX, kPanelY, kPanelScale);

    auto addTexts = [&] {
        // After a right answer chosenId equals the level, so this is the song's own text; after a
        // wrong one it is the text of the tapped tile.
        const std::string chosenText = TextTable::text(numberedName(table.tileTextKey, chosenId, ""));
        if (success) {
            if (table.authorKey)
                addLabel(TextTable::text(numberedName(table.authorKey, level(), "")), table.answerLineSize, 50,
                         kAuthorY, kResultTextScale, kBlack, kPanelZ);
            addLabel(chosenText, table.answerLineSize, 50, table.answerLineY, kResultTextScale, kBlack, kPanelZ);
        } else {
            addLabel(chosenText, table.failLineSize, 50, kFailLineY, kResultTextScale, kBlack, kPanelZ);
        }
    };
    // The texts are added once, before or after the buttons as the table says.
    if (!table.textAfterButtons) addTexts();
    mainButton = addPanelPicture(table.mainButton, kMainX, kButtonY, kButtonScale);
    retryButton = addPanelPicture(table.retryButton, kRetryX, kButtonY, kButtonScale);
    // On a wrong answer or on the last level nextButton stays null.
    if (success && !last) nextButton = addPanelPicture(table.nextButton, kNextX, kButtonY, kButtonScale);
    if (table.textAfterButtons) addTexts();

    Sprite* mark = addPanelPicture(name(success ? "answer_right.png" : "answer_wrong.png").c_str(), kPanelX, kPanelY,
                                   kMarkScale);
    blink(mark);
}

