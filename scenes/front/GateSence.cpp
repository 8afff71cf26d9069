/*
 * Shows the games as pictures in a horizontal list and leads from the chosen one to its level
 * select. createScene leaves its two arguments in static members, which init reads while it builds
 * the background, back button and list. A finished selection goes through selectedItemEvent, which
 * stores the list position, looks up the game, turns its saved progress into a page and fades to
 * that page. List positions count from 1 in storage and in the catalogue, but from 0 inside the
 * list.
 */
#include "scenes/front/GateSence.h"

#include <cstdio>
#include <cstdlib>

#include "core/GameCatalogue.h"
#include "core/GameUtil.h"
#include "core/PersistedKeys.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/director/Transitions.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "scenes/front/LoadingSence.h"
#include "scenes/front/MenuSence.h"

using namespace engine;

namespace {

constexpr const char* kMusic = "bgmusic_gate.mp3";
constexpr float kMusicVolume = 0.5f;
constexpr float kUpdateInterval = 0.2f;

// Elements in creation order: picture, position (% of the window), scale factor, z-order.
const Element kBackground{"gatebg.png", 50, 50, 1, -1, Element::kFromCache};
const Element kBackButton{"btn_fallback.png", 10, 7, 1, 0};
// The list: 480 x 500 of its own units at scale 1, items 25 apart, centred at (50, 45).
const Size kListSize(480, 500);
constexpr float kListX = 50, kListY = 45, kListScale = 1;
constexpr float kItemsMargin = 25;
const Vec2 kScrollBarFromCorner(7, 7);
constexpr int kListZ = 0;
// Items: "gatebg_1.png".."gatebg_4.png" as buttons at a plain 0.9, in layouts of that size.
constexpr const char* kItemPrefix = "gatebg_";
constexpr float kItemScale = 0.9f;


}  // namespace

int GateSence::itemNo = 1;
bool GateSence::changeBgMusic = true;

// The layer is created without arguments, so the values travel through the statics and must be set
// before createSceneWith runs. They keep their last values, which a later bare create() would use
// again.
Scene* GateSence::createScene(int itemNo, bool changeBgMusic) {
    GateSence::itemNo = itemNo;
    GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<GateSence>();
}

GateSence* GateSence::create() { return createLayer<GateSence>(); }

GateSence::~GateSence() = default;

bool GateSence::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    if (changeBgMusic) startSceneMusic(kMusic, kMusicVolume);
    readWindowSize();

    addElement(kBackground);
    backButton = addElement(kBackButton);

    gameList = ListView::create();
    gameList->setDirection(ListView::Direction::HORIZONTAL);
    gameList->setBounceEnabled(true);
    gameList->setContentSize(kListSize);
    gameList->setItemsMargin(kItemsMargin);
    gameList->setAnchorPoint(Vec2(0.5f, 0.5f));
    placeNode(gameList, kListX, kListY, kListScale);
    gameList->addEventListener([this](Ref* sender, ListView::EventType type) { selectedItemEvent(sender, type); });
    gameList->addScrollViewEventListener(
        [this](Ref* sender, ListView::ScrollEventType type) { selectedItemEventScrollView(sender, type); });
    gameList->setScrollBarPositionFromCorner(kScrollBarFromCorner);
    addChild(gameList, kListZ);

    // The loading screen preloads the "gatebg_" pictures by this same count, so raising it extends
    // both. An item with no catalogue entry can still be chosen, but then only its position is
    // stored.
    for (int i = 1; i <= LoadingSence::objNum; ++i) {
        Button* button = Button::create(numberedName(kItemPrefix, i));
        button->setScale9Enabled(true);
        button->setScale(kItemScale);
        Layout* item = Layout::create();
        const Size size = button->getContentSize();
        // A missing picture leaves an empty button; its item still takes the list's box, so
        // that it can be scrolled to and chosen like the others.
        const bool empty = size.width <= 0 || size.height <= 0;
        // The button's scale is not part of its content size, so the item is sized by hand: a 400
        // x 300 picture at 0.9 needs 360 x 270, with the button centred at (180, 135).
        item->setContentSize(empty ? kListSize : Size(size.width * kItemScale, size.height * kItemScale));
        button->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(button);
        gameList->pushBackCustomItem(item);
    }
    // Needs the items in place, so it follows the loop. Item 3 is index 2 here.
    gameList->jumpToItem(itemNo - 1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

void GateSence::update(float) {}

// Integer division gives the full pages already passed, and adding 1 moves to the page of the next
// level. With 12 levels a page, 11 finished give page 1 and 12 give page 2. With 48 of 48 finished
// there is no next level, so 48 / 12 = 4 is used as it is instead of 5. A page size below 1
// returns early, before it could divide by zero.
int GateSence::pageForProgress(int finished, int levelsPerPage, int lastLevel) {
    if (levelsPerPage < 1) return 1;
    return finished == lastLevel ? finished / levelsPerPage : finished / levelsPerPage + 1;
}

void GateSence::selectedItemEvent(Ref*, ListView::EventType type) {
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    const int index = gameList->getCurSelectedIndex();
    playButtonSound();
    keys::write(keys::kSavedItemNo, index + 1);
    const GameInfo* game = GameCatalogue::atListPosition(index + 1);
    if (!game) return;
    const int page = pageForProgress(keys::read(game->progressKey), game->levelsPerPage, game->levels);
    Director::getInstance()->replaceScene(TransitionFade::create(kTransitionSeconds, game->openLevelSelect(page, true)));
}

void GateSence::selectedItemEventScrollView(Ref*, ListView::ScrollEventType) {}

// Accepts touches without a hit test; the back button is tested where the finger lifts, so where
// the press began does not matter here.
bool GateSence::onTouchBegan(Touch*, Event*) { return true; }

void GateSence::onTouchEnded(Touch* touch, Event*) {
    if (hits(backButton, touchPoint(touch), false)) keyback();
}

// The sound is played here and not in onTouchEnded, so the button and the back key each give it
// once.
void GateSence::keyback() {
    playButtonSound();
    Director::getInstance()->replaceScene(TransitionFade::create(kTransitionSeconds, MenuSence::createScene()));
}
