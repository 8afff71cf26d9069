#include "scenes/front/MenuActions.h"

#include "core/PersistedKeys.h"
#include "core/SceneLayer.h"
#include "engine/director/Director.h"
#include "engine/director/Transitions.h"
#include "scenes/front/GateSence.h"
#include "scenes/services/CommentSence.h"
#include "scenes/services/DelAccountSence.h"

namespace menu_actions {

// The consent dialogs are not part of the game yet: their entries do nothing.
void openConsent(MenuSence*) {}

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
