/*
 * Builds the menu in init and from then on runs on callbacks. init creates the elements, starts
 * the title chain, has the consent dialogs built, and only then registers the listeners and the
 * timed update that launches the fireworks. The title chain keeps itself going: titleMove runs one
 * pulse whose last action calls titleMoveCallback, which picks the next picture and calls
 * titleMove again. A touch is offered to the consent dialogs first, then to the buttons one by
 * one, and all but the exit button hand over to menu_actions.
 */
#include "scenes/front/MenuSence.h"

#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/MenuActions.h"

using namespace engine;

namespace {

constexpr const char* kMusic = "bgmusic_menu.mp3";
constexpr float kUpdateInterval = 0.5f;

// Elements in creation order: picture, position (% of the window), scale factor, z-order,
// how it is made (from the cache, else loaded on first use).
const Element kBackground{"menubg.png", 50, 50, 1, -1, Element::kFromCache};
const Element kExitButton{"btn_exit.png", 10, 7, 1, 1, Element::kFromCache};
const Element kStartButton{"btn_start1.png", 50, 15, 0.8f, 1, Element::kFromCache | Element::kUniform};
const Element kSunshine{"sunshine.png", 50, 72, 0.6f, 0, Element::kFromCache};
// Title pictures "title_1.png".."title_3.png" at x = (n - 1) * 30 + 20.
constexpr const char* kTitlePrefix = "title_";
constexpr int kTitleCount = 3;
constexpr float kTitleY = 75, kTitleScale = 0.7f;
constexpr int kTitleZ = 0;
const Element kCommentButton{"comment_showbtn.png", 91, 52, 0.3f, 0};
const Element kDelAccountButton{"del_account.png", 91, 46, 0.3f, 0};
const Element kPrivacyButton{"yszc_showbtn1.png", 9, 52, 0.3f, 0, Element::kFromCache};
const Element kAgreementButton{"yszc_showbtn2.png", 9, 46, 0.3f, 0, Element::kFromCache};

// Title chain: each picture pulses once by 1.1 over 0.5 s and back.
constexpr float kTitlePulseSeconds = 0.5f, kTitlePulseScale = 1.1f;

// Fireworks: "firework1.png".."firework6.png", x 5..95, y 40..90 (%), scale 0.8, 0.2 s a frame.
constexpr const char* kFireworkPrefix = "firework";
constexpr int kFireworkFrames = 6;
constexpr float kFireworkScale = 0.8f, kFireworkFrameSeconds = 0.2f;

}  // namespace

Scene* MenuSence::createScene() { return createSceneWith<MenuSence>(); }

MenuSence* MenuSence::create() { return createLayer<MenuSence>(); }

// Drops only the pointers; the map does not own the sprites.
MenuSence::~MenuSence() { titleSprites.clear(); }

bool MenuSence::init() {
    if (!Layer::init()) return false;
    // Seeds std::rand, from which update draws the firework places; with a fixed seed each run
    // would show the same sequence.
    std::srand(unsigned(currentTime()));
    startSceneMusic(kMusic);
    // Comes before the first addElement, since element positions are percentages of the window.
    readWindowSize();

    addElement(kBackground);
    exitButton = addElement(kExitButton);
    startButton = addElement(kStartButton);
    SceneLayer::scaleBigToSmallRepeat(startButton);

    addTitleSprite();

    commentButton = addElement(kCommentButton);
    delAccountButton = addElement(kDelAccountButton);
    privacyEntryButton = addElement(kPrivacyButton);
    agreementEntryButton = addElement(kAgreementButton);
    for (Sprite* entry : {commentButton, delAccountButton, privacyEntryButton, agreementEntryButton})
        SceneLayer::scaleBigToSmallRepeat(entry);

    buildConsentDialogs();
    accordAppUseTimeShowYszc();

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

// The qualified name selects the base's form; without it this method would call itself without
// end.
void MenuSence::scaleBigToSmallRepeat(Sprite* sprite) { SceneLayer::scaleBigToSmallRepeat(sprite); }

void MenuSence::addTitleSprite() {
    Sprite* sunshine = addElement(kSunshine);
    rotate(sunshine);

    // x comes out as 20, 50 and 80 for n = 1, 2 and 3.
    for (int n = 1; n <= kTitleCount; ++n) {
        // Kept in a named string because the Element below takes only its c_str() pointer, which
        // must stay valid during addElement.
        const std::string picture = numberedName(kTitlePrefix, n);
        Sprite* title =
            addElement(Element{picture.c_str(), float((n - 1) * 30 + 20), kTitleY, kTitleScale, kTitleZ, Element::kFromCache});
        // The tag carries the picture's number to titleMoveCallback, which is handed nothing but
        // the node.
        title->setTag(n);
        titleSprites[n] = title;
    }
    titleMove(1);
}

void MenuSence::titleMove(int n) {
    auto it = titleSprites.find(n);
    // A number without a picture ends the chain for good, as nothing else restarts it.
    if (it == titleSprites.end()) return;
    // ScaleBy works relative to the current scale: a scale of 0.7 grows to 0.77, and the reverse
    // brings it back to 0.7, so repeated pulses do not add up. One pulse takes 1 s, a round of
    // three pictures 3 s.
    ScaleBy* grow = ScaleBy::create(kTitlePulseSeconds, kTitlePulseScale);
    it->second->runAction(
        Sequence::create(grow, grow->reverse(), CallFuncN::create([this](Node* node) { titleMoveCallback(node); })));
}

void MenuSence::titleMoveCallback(Node* node) {
    const int t = node->getTag();
    titleMove(t >= kTitleCount ? 1 : t + 1);
}

void MenuSence::update(float) {
    // rand() % 91 gives 0..90, so x is 5..95; likewise y is 0..50 plus 40, so 40..90. One firework
    // lasts 6 * 0.2 = 1.2 s and a new one starts every 0.5 s, so two or three overlap.
    const int x = std::rand() % 91 + 5;
    const int y = std::rand() % 51 + 40;
    runAnimOnce(kFireworkPrefix, kFireworkFrames, float(x), float(y), kFireworkScale, kFireworkFrameSeconds);
}

bool MenuSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touchPoint(touch);
    if (consentTouch(p)) return true;  // an open dialog takes every touch
    if (hits(exitButton, p, false)) {
        Director::getInstance()->end();  // no sound
        return true;
    }
    // The other entries open scenes of their own; each hook decides what a tap does.
    if (hits(privacyEntryButton, p, true) || hits(agreementEntryButton, p, true)) {
        menu_actions::openConsent(this);
        return true;
    }
    if (hits(commentButton, p, true)) {
        menu_actions::openFeedback(this);
        return true;
    }
    if (hits(delAccountButton, p, true)) {
        menu_actions::openAccountDeletion(this);
        return true;
    }
    if (hits(startButton, p, false)) menu_actions::openGameSelection(this);
    return true;
}

void MenuSence::keyback() { Director::getInstance()->end(); }
