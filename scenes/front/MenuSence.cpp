#include "scenes/front/MenuSence.h"

#include <cstdlib>

#include "core/GameUtil.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "scenes/front/MenuActions.h"

using namespace engine;

namespace {

constexpr const char* kMusic = "bgmusic_menu.mp3";
constexpr float kUpdateInterval = 0.5f;

// Elements in creation order: picture, from the cache (else loaded on first use),
// position (% of the window), scale factor, z-order.
struct Element {
    const char* picture;
    bool fromCache;
    float x, y, scale;
    int z;
};
const Element kBackground{"menubg.png", true, 50, 50, 1, -1};
const Element kExitButton{"btn_exit.png", true, 10, 7, 1, 1};
const Element kStartButton{"btn_start1.png", true, 50, 15, 0.8f, 1};  // uniform scale
const Element kSunshine{"sunshine.png", true, 50, 72, 0.6f, 0};
// Title pictures "title_1.png".."title_3.png" at x = (n - 1) * 30 + 20.
constexpr const char* kTitlePrefix = "title_";
constexpr int kTitleCount = 3;
constexpr float kTitleY = 75, kTitleScale = 0.7f;
constexpr int kTitleZ = 0;
const Element kCommentButton{"comment_showbtn.png", false, 91, 52, 0.3f, 0};
const Element kDelAccountButton{"del_account.png", false, 91, 46, 0.3f, 0};
const Element kPrivacyButton{"yszc_showbtn1.png", true, 9, 52, 0.3f, 0};
const Element kAgreementButton{"yszc_showbtn2.png", true, 9, 46, 0.3f, 0};

// Title chain: each picture pulses once by 1.1 over 0.5 s and back.
constexpr float kTitlePulseSeconds = 0.5f, kTitlePulseScale = 1.1f;

// Fireworks: "firework1.png".."firework6.png", x 5..95, y 40..90 (%), scale 0.8, 0.2 s a frame.
constexpr const char* kFireworkPrefix = "firework";
constexpr int kFireworkFrames = 6;
constexpr float kFireworkScale = 0.8f, kFireworkFrameSeconds = 0.2f;

Sprite* makeSprite(const Element& e) {
    TextureCache* cache = TextureCache::getInstance();
    return Sprite::createWithTexture(e.fromCache ? cache->getTextureForKey(e.picture) : cache->addImage(e.picture));
}

}  // namespace

Scene* MenuSence::createScene() { return createSceneWith<MenuSence>(); }

MenuSence* MenuSence::create() { return createLayer<MenuSence>(); }

MenuSence::~MenuSence() { titleSprites.clear(); }

bool MenuSence::init() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    if (GameUtil::isSoundOpen) {
        AudioEngine* audio = AudioEngine::getInstance();
        if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
        audio->playBackgroundMusic(kMusic, true);
    }
    readWindowSize();

    auto add = [this](const Element& e, bool uniform) {
        Sprite* sprite = makeSprite(e);
        if (uniform)
            placeNodeUniform(sprite, e.x, e.y, e.scale);
        else
            placeNode(sprite, e.x, e.y, e.scale);
        addChild(sprite, e.z);
        return sprite;
    };
    add(kBackground, false);
    exitButton = add(kExitButton, false);
    startButton = add(kStartButton, true);
    SceneLayer::scaleBigToSmallRepeat(startButton);

    addTitleSprite();

    commentButton = add(kCommentButton, false);
    delAccountButton = add(kDelAccountButton, false);
    privacyButton = add(kPrivacyButton, false);
    agreementButton = add(kAgreementButton, false);
    for (Sprite* entry : {commentButton, delAccountButton, privacyButton, agreementButton})
        SceneLayer::scaleBigToSmallRepeat(entry);

    registerListeners();
    scheduleUpdate(kUpdateInterval);
    return true;
}

void MenuSence::scaleBigToSmallRepeat(Sprite* sprite) { SceneLayer::scaleBigToSmallRepeat(sprite); }

void MenuSence::addTitleSprite() {
    Sprite* sunshine = makeSprite(kSunshine);
    placeNode(sunshine, kSunshine.x, kSunshine.y, kSunshine.scale);
    addChild(sunshine, kSunshine.z);
    rotate(sunshine);

    for (int n = 1; n <= kTitleCount; ++n) {
        Sprite* title =
            Sprite::createWithTexture(TextureCache::getInstance()->getTextureForKey(numberedName(kTitlePrefix, n)));
        placeNode(title, float((n - 1) * 30 + 20), kTitleY, kTitleScale);
        addChild(title, kTitleZ, n);
        titleSprites[n] = title;
    }
    titleMove(1);
}

void MenuSence::titleMove(int n) {
    auto it = titleSprites.find(n);
    if (it == titleSprites.end()) return;
    ScaleBy* grow = ScaleBy::create(kTitlePulseSeconds, kTitlePulseScale);
    it->second->runAction(
        Sequence::create(grow, grow->reverse(), CallFuncN::create([this](Node* node) { titleMoveCallback(node); })));
}

void MenuSence::titleMoveCallback(Node* node) {
    const int t = node->getTag();
    titleMove(t >= kTitleCount ? 1 : t + 1);
}

void MenuSence::update(float) {
    const int x = std::rand() % 91 + 5;
    const int y = std::rand() % 51 + 40;
    runAnimOnce(kFireworkPrefix, kFireworkFrames, float(x), float(y), kFireworkScale, kFireworkFrameSeconds);
}

bool MenuSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touchPoint(touch);
    if (hits(exitButton, p, false)) {
        Director::getInstance()->end();  // no sound
        return true;
    }
    // The other entries open scenes of their own; each hook decides what a tap does.
    if (hits(privacyButton, p, true) || hits(agreementButton, p, true)) {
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
