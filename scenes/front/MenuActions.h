#pragma once
// What the main menu's entries open. Each scene that an entry leads to plugs in here as
// it is built; an entry whose scene does not exist yet does nothing.
class MenuSence;

namespace menu_actions {

void openConsent(MenuSence* menu);
void openFeedback(MenuSence* menu);
void openAccountDeletion(MenuSence* menu);
void openGameSelection(MenuSence* menu);

}  // namespace menu_actions
