/*
 * Common frame of the service forms: set-up, buttons, confirmation dialog and the hand-over of a
 * request to the outbox. A form's init calls beginInit, adds its own elements, calls buildDialog
 * and ends with finishInit. Clicks from the buttons made here all arrive in onButtonClicked, which
 * picks the action by tag and by whether the dialog is visible. Sending goes through the virtual
 * commitRequest and didSend, so a form supplies its own request and can lock more of its controls.
 */
#include "scenes/services/ServiceFormLayer.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/director/Transitions.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "scenes/front/MenuSence.h"
#include "scenes/services/ServiceOutbox.h"

using namespace engine;

namespace {

constexpr float kUpdateInterval = 2.0f;

// The confirmation dialog: a layout of 480 x 800 units at (50, 50) % with scale 1,
// anchored at its centre, over the form's own buttons (z 0, added last); its children are
// placed in its own units. Backdrop from the cache, panel and back button loaded on first use.
constexpr float kDialogWidth = 480, kDialogHeight = 800;
constexpr float kDialogX = 50, kDialogY = 50, kDialogScale = 1;
constexpr int kDialogZ = 0;
struct DialogChild {
    const char* picture;  // null: the form's panel
    float x, y, scale;
};
const DialogChild kBackdrop{"resultbg.png", 240, 400, 1};
const DialogChild kPanel{nullptr, 240, 400, 0.9f};
constexpr const char* kDialogBackPicture = "comment_btn_back.png";
constexpr float kDialogBackX = 240, kDialogBackY = 320, kDialogBackScale = 0.9f;

}  // namespace

// On false the form's init must return false at once, before it adds elements: the window size has
// not been read yet.
bool ServiceFormLayer::beginInit() {
    if (!Layer::init()) return false;
    std::srand(unsigned(currentTime()));
    // The forms are silent; the menu starts its music again when it is rebuilt.
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
    readWindowSize();
    return true;
}

Button* ServiceFormLayer::addButton(const FormButton& b) {
    Button* button = Button::create(b.picture);
    button->setTag(b.tag);
    placeNode(button, b.x, b.y, b.scale);
    // The callback captures this layer, so the button must not be clicked after the layer is gone;
    // being a child ties it to the layer.
    button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { onButtonClicked(sender, type); });
    addChild(button, 0);
    return button;
}

void ServiceFormLayer::buildDialog(const char* panelPicture) {
    resultDialog = Layout::create();
    resultDialog->setContentSize(Size(kDialogWidth, kDialogHeight));
    resultDialog->setAnchorPoint(Vec2(0.5f, 0.5f));
    placeNode(resultDialog, kDialogX, kDialogY, kDialogScale);
    // Stays hidden until a send; its visibility is also the state that isDialogShown reports and
    // the click handling relies on.
    resultDialog->setVisible(false);
    addChild(resultDialog, kDialogZ);

    TextureCache* cache = TextureCache::getInstance();
    for (const DialogChild& child : {kBackdrop, kPanel}) {
        // A null picture marks the entry that takes the form's own panel, which addImage loads.
        // The backdrop is only looked up by key, so it has to be in the cache before a form opens.
        Sprite* sprite = Sprite::createWithTexture(child.picture ? cache->getTextureForKey(child.picture)
                                                                 : cache->addImage(panelPicture));
        // Set directly and not through placeNode, because these are units inside the dialog and
        // not percent of the window: (240, 400) is the centre of 480 x 800.
        sprite->setPosition(child.x, child.y);
        sprite->setScale(child.scale);
        resultDialog->addChild(sprite);
    }
    Button* back = Button::create(kDialogBackPicture);
    back->setTag(kDialogBackTag);
    back->setPosition(kDialogBackX, kDialogBackY);
    back->setScale(kDialogBackScale);
    back->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { onButtonClicked(sender, type); });
    resultDialog->addChild(back);
}

void ServiceFormLayer::finishInit() {
    registerListeners();
    scheduleUpdate(kUpdateInterval);
    // Opening a form also gives the outbox a chance to send requests it still holds.
    ServiceOutbox::instance()->resend(false);
}

void ServiceFormLayer::update(float) {}

void ServiceFormLayer::keyback() { backToMenu(); }

// Without a dialog the answer is false, so this may be called before buildDialog.
bool ServiceFormLayer::isDialogShown() const { return resultDialog && resultDialog->isVisible(); }

void ServiceFormLayer::backToMenu() {
    playButtonSound();
    Director::getInstance()->replaceScene(TransitionFade::create(kTransitionSeconds, MenuSence::createScene()));
}

void ServiceFormLayer::onButtonClicked(Ref* sender, Widget::TouchEventType touchType) {
    // Acts only on the release that completes a click; the other touch phases are dropped.
    if (touchType != Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kSendTag:
            // A visible dialog means the request has already gone out, so a second click posts
            // nothing.
            if (isDialogShown()) return;
            playButtonSound();
            // The request is made first, while the form's input is untouched; didSend then locks
            // the controls. resultDialog is used without a null check, so a form with a send
            // button must have called buildDialog.
            commitRequest();
            didSend(button);
            resultDialog->setVisible(true);
            return;
        case kLeaveTag:
            // The form's leave button and the dialog's back button have opposite conditions, so
            // only one of them works at a time.
            if (!isDialogShown()) backToMenu();
            return;
        case kDialogBackTag:
            if (isDialogShown()) backToMenu();
            return;
        default:
            return;
    }
}

// Overrides should call this version too, or the send button stays enabled.
void ServiceFormLayer::didSend(Button* sender) { sender->setEnabled(false); }

void ServiceFormLayer::postToServer(const char* path, const std::string& body) {
    (void)ServiceOutbox::instance()->post(path, body, this, [this](HttpClient* client, HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
}

// The reply is ignored: the dialog is shown right after posting and does not depend on the result.
void ServiceFormLayer::onHttpRequestCompleted(HttpClient*, HttpResponse*) {}
