#include "scenes/front/MenuActions.h"

#include "core/PersistedKeys.h"
#include "core/SceneLayer.h"
#include "engine/director/Director.h"
#include "engine/director/Transitions.h"
#include "scenes/front/GateSence.h"
#include "scenes/front/MenuSence.h"
#include "scenes/services/CommentSence.h"
#include "scenes/services/DelAccountSence.h"

namespace menu_actions {

// Both left entries open the first consent dialog over the menu.
void openConsent(MenuSence* menu) { menu->openConsentFromEntry(); }

// Button sound, then a fade to the feedback form.
void openFeedback(MenuSence*) {
    SceneLayer::playButtonSound();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(SceneLayer::kTransitionSeconds, CommentSence::createScene()));
}

// Button sound, then a fade to the account-deletion request.
void openAccountDeletion(MenuSence*) {
    SceneLayer::playButtonSound();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(SceneLayer::kTransitionSeconds, DelAccountSence::createScene()));
}

// Button sound, then a fade to the game selection centred on the game chosen last.
void openGameSelection(MenuSence*) {
    SceneLayer::playButtonSound();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(SceneLayer::kTransitionSeconds, GateSence::createScene(keys::read(keys::kSavedItemNo), true)));
}

}  // namespace menu_actions
