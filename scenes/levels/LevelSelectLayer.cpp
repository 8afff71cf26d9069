/*
 * Builds one page of a quiz game's levels and turns touches into page changes, a quiz or the way
 * back. init reads the player's progress and lays out the page that the table's current-page
 * static names; onTouchEnded then tells swipe from tap and looks for the element hit. A page turn
 * changes no nodes: it updates the game's statics and replaces the scene with a fresh layer, which
 * reads those statics in its own init. Buttons and icons carry their target page or level as tag,
 * so touch handling needs no lookup of its own.
 */
#include "scenes/levels/LevelSelectLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/director/Transitions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/GateSence.h"
#include "scenes/levels/Page.h"

using namespace engine;

namespace {

constexpr float kUpdateInterval = 2.0f;
constexpr int kPageWindow = 10;

// Elements every game shares, in the order they are added: position (% of the window),
// scale factor, z-order.
struct Place {
    float x, y, scale;
    int z;
};
const Place kBackground{50, 50, 1, -1};
const Place kBackButton{10, 7, 1, 0};
// Level icons: rows 10 % apart from y 80 down; numbers at half size over them.
constexpr float kGridTopY = 80, kGridRowStep = 10;
constexpr float kNumberScale = 0.5f;
const Place kPrevButton{70, 7, 1, 0};
const Place kNextButton{90, 7, 1, 0};
constexpr float kBallY = 13, kBallScale = 0.3f;
constexpr const char* kBall = "ball.png";

constexpr const char* kNumberFont = "Arial";
constexpr const char* kClick = "ef_btn.mp3";
constexpr const char* kWrong = "ef_wrong.mp3";
// A swipe moves further than this many design units along x.
constexpr float kSwipeDesignUnits = 20;

}  // namespace

// The list holds plain pointers, so clearing it deletes no sprite.
LevelSelectLayer::~LevelSelectLayer() { gateIcons.clear(); }

bool LevelSelectLayer::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    if (*table.changeBgMusic) startSceneMusic(table.music);
    readWindowSize();
    // Has to be read before initCurrentPageObj, because isOpen compares each level with it to
    // choose icons and numbers.
    finishGateId = keys::read(table.game->progressKey);

    addPicture(table.background, kBackground.x, kBackground.y, kBackground.scale, kBackground.z);
    backButton = addPicture(table.backButton, kBackButton.x, kBackButton.y, kBackButton.scale, kBackButton.z);
    initCurrentPageObj();

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

void LevelSelectLayer::update(float) {}

Sprite* LevelSelectLayer::addPicture(const char* picture, float xPercent, float yPercent, float scale, int z) {
    return addElement(Element{picture, xPercent, yPercent, scale, z});
}

void LevelSelectLayer::initCurrentPageObj() {
    const int current = *table.curentPageNo;
    Page page(current, table.game->levels, table.game->levelsPerPage, kPageWindow);
    pageCount = page.getPageCount();

    // base is the number of levels on earlier pages: with 28 a page, page 2 has base 28 and shows
    // levels 29 to 56. n is the full page size on the last page too, so the level count must be a
    // multiple of it, as 84 = 3 x 28 is.
    const int base = page.getPageRecordNo();
    const int n = page.getPageRecordCount();
    for (int k = 1; k <= n; ++k) {
        const int level = base + k;
        std::snprintf(nameBuffer, sizeof nameBuffer, "%s", isOpen(level) ? table.openIcon : table.closedIcon);
        addSpriteIcon(nameBuffer, k, level, table.iconScale);
    }

    prevButton = nullptr;
    if (current != page.getFirst()) {
        prevButton = addPicture(table.prevButton, kPrevButton.x, kPrevButton.y, kPrevButton.scale, kPrevButton.z);
        // The tag is the page to open; onTouchEnded passes it to turnTo.
        prevButton->setTag(current - 1);
    }
    nextButton = nullptr;
    if (current != page.getLast()) {
        nextButton = addPicture(table.nextButton, kNextButton.x, kNextButton.y, kNextButton.scale, kNextButton.z);
        nextButton->setTag(current + 1);
    }
    addPageIcon(current, pageCount);
}

Vec2 LevelSelectLayer::gridPercent(int k) const {
    // The column count is checked here because it is the divisor below.
    if (k < 1 || k > table.game->levelsPerPage || table.columns < 1) return Vec2(0, 0);
    const int column = (k - 1) % table.columns, row = (k - 1) / table.columns;
    // With 4 columns, x0 14 and dx 24, place 6 falls in column 1, row 1, which gives x = 14 + 24 =
    // 38 and y = 80 - 10 = 70.
    return Vec2(table.x0 + table.dx * float(column), kGridTopY - kGridRowStep * float(row));
}

void LevelSelectLayer::addSpriteIcon(const char* picture, int k, int level, float scale) {
    const Vec2 at = gridPercent(k);
    Sprite* icon = addElement(Element{picture, at.x, at.y, scale, 0, Element::kAntiAlias});
    icon->setTag(level);
    gateIcons.push_back(icon);

    // One level past the last finished one is open: with finishGateId 5, levels 1 to 6 get a
    // number and level 7 does not.
    if (!isOpen(level)) return;
    // When called from initCurrentPageObj, picture points at this same buffer, so it must not be
    // used after this line.
    std::snprintf(nameBuffer, sizeof nameBuffer, "%d", level);
    Label* number = Label::createWithSystemFont(nameBuffer, kNumberFont, table.numberFontSize);
    placeNode(number, at.x, at.y, kNumberScale);
    const Color3B& c = table.numberColour;
    number->setTextColor(Color4B(c.r, c.g, c.b, 255));
    addChild(number);
}

void LevelSelectLayer::addPageIcon(int current, int count) {
    // Stops at the shorter of page count and ball positions, so a table with too few positions is
    // not read past its end. i counts from 0 and pages from 1, hence current - 1.
    for (int i = 0; i < count && i < int(table.ballX.size()); ++i)
        addPicture(i == current - 1 ? table.currentBall : kBall, table.ballX[i], kBallY, kBallScale, 0);
}

bool LevelSelectLayer::onTouchBegan(Touch* touch, Event*) {
    touchBeganX = touchPoint(touch).x;
    return true;
}

void LevelSelectLayer::onTouchEnded(Touch* touch, Event*) {
    const Vec2 end = touchPoint(touch);
    touchEndedX = end.x;
    // Scales the swipe distance from a 480-unit-wide design to the window: at width 960 the
    // threshold is 20 * 960 / 480 = 40. Swipes are tested before taps, so a long drag that ends on
    // a button turns the page and does not press the button.
    const float threshold = kSwipeDesignUnits * winSize.width / 480.0f;
    const int current = *table.curentPageNo;

    if (touchEndedX - touchBeganX > threshold) {  // towards the previous page
        if (current <= 1) {
            playEffect(kWrong);
            return;
        }
        playEffect(kClick);
        turnTo(current - 1, true);
        return;
    }
    if (touchBeganX - touchEndedX > threshold) {  // towards the next page
        // On the last page the swipe only plays the error sound, as it does on page 1 in the other
        // direction.
        if (current >= pageCount) {
            playEffect(kWrong);
            return;
        }
        playEffect(kClick);
        turnTo(current + 1, false);
        return;
    }

    // A tap at the end point: the first element hit takes it.
    if (hits(backButton, end, false)) {
        keyback();
        return;
    }
    if (hits(prevButton, end, false)) {
        playEffect(kClick);
        turnTo(prevButton->getTag(), true);
        return;
    }
    if (hits(nextButton, end, false)) {
        playEffect(kClick);
        turnTo(nextButton->getTag(), false);
        return;
    }
    for (Sprite* icon : gateIcons) {
        if (!hits(icon, end, false)) continue;
        const int level = icon->getTag();
        if (!isOpen(level)) {
            playEffect(kWrong);
            return;
        }
        playEffect(kClick);
        // A game without a quiz function gets the click sound and stays on this page.
        if (table.game->openQuiz)
            Director::getInstance()->replaceScene(
                TransitionSplitCols::create(kTransitionSeconds, table.game->openQuiz(level)));
        return;
    }
}

// Both statics are written before createLayer, since the new layer's init reads them to pick the
// page and to leave the music alone.
void LevelSelectLayer::turnTo(int page, bool fromLeft) {
    *table.curentPageNo = page;
    *table.changeBgMusic = false;
    Scene* scene = Scene::create();
    if (SceneLayer* layer = table.createLayer()) scene->addChild(layer);
    Scene* transition = fromLeft ? static_cast<Scene*>(TransitionSlideInL::create(kTransitionSeconds, scene))
                                 : static_cast<Scene*>(TransitionSlideInR::create(kTransitionSeconds, scene));
    Director::getInstance()->replaceScene(transition);
}

void LevelSelectLayer::keyback() {
    playEffect(kClick);
    const int item = keys::read(keys::kSavedItemNo);
    Director::getInstance()->replaceScene(TransitionFlipX::create(kTransitionSeconds, GateSence::createScene(item, true)));
}
