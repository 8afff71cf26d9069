#include "scenes/front/MenuActions.h"

namespace menu_actions {

// The consent dialogs, the feedback form, the account-deletion request and the game
// selection are not part of the game yet: their entries do nothing.
void openConsent(MenuSence*) {}
void openFeedback(MenuSence*) {}
void openAccountDeletion(MenuSence*) {}
void openGameSelection(MenuSence*) {}

}  // namespace menu_actions
