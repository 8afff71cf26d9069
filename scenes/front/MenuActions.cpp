#include "scenes/front/MenuActions.h"

#include "core/PersistedKeys.h"
#include "core/SceneLayer.h"
#include "engine/director/Director.h"
#include "engine/director/Transitions.h"
#include "scenes/front/GateSence.h"

namespace menu_actions {

// The consent dialogs, the feedback form and the account-deletion request are not part of
// the game yet: their entries do nothing.
void openConsent(MenuSence*) {}
void openFeedback(MenuSence*) {}
void openAccountDeletion(MenuSence*) {}

// Button sound, then a fade to the game selection centred on the game chosen last.
void openGameSelection(MenuSence*) {
    SceneLayer::playButtonSound();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(SceneLayer::kTransitionSeconds, GateSence::createScene(keys::read(keys::kSavedItemNo), true)));
}

}  // namespace menu_actions
