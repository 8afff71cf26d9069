#include "scenes/front/MenuActions.h"

#include "core/GameUtil.h"
#include "core/PersistedKeys.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/Transitions.h"
#include "scenes/front/GateSence.h"

namespace menu_actions {

namespace {
constexpr float kFadeSeconds = 1.0f;
}  // namespace

// The consent dialogs, the feedback form and the account-deletion request are not part of
// the game yet: their entries do nothing.
void openConsent(MenuSence*) {}
void openFeedback(MenuSence*) {}
void openAccountDeletion(MenuSence*) {}

// Button sound, then a fade to the game selection centred on the game chosen last.
void openGameSelection(MenuSence*) {
    if (GameUtil::isSoundOpen) engine::AudioEngine::getInstance()->playEffect("ef_btn.mp3", false, 1.0f, 0.0f, 1.0f);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, GateSence::createScene(keys::read(keys::kSavedItemNo), true)));
}

}  // namespace menu_actions
