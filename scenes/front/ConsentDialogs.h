#pragma once
// ConsentDialogs: the privacy-policy and user-agreement consent of the main menu, as the
// layer MenuSence is built on (MenuSence holds every field and operation below by name).
//
// Two dialogs over the menu, built hidden at z 5: the first (title, body, a line with two
// links, decline and accept) and the second (asked after a decline: leave the app or
// accept after all). The first opens when the menu is built for the first time since
// installation or since the last refusal ("appUseTime_new" 0), and from the menu's two
// left entry buttons at any time. The answer goes to the app's Java side through the
// engine's Java bridge; the links open the policy pages on the deployment's policy host.
// While a dialog is open it takes every touch, so the menu's own buttons are inert.
// Main thread only.
#include <string>

#include "core/SceneLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ConsentDialogs : public SceneLayer {
public:
    // The deployment setting naming the app's main activity class, and its value when unset.
    static constexpr const char* kActivityClassSetting = "javaActivityClass";
    static constexpr const char* kDefaultActivityClass = "org/tunelore/app/AppActivity";
    // The policy pages, under the deployment's "policyHost".
    static constexpr const char* kPrivacyPolicyPath = "/html/yszc/yszc_pimoquarel.html";
    static constexpr const char* kUserAgreementPath = "/html/yhxy/yhxy_pimoquastel.html";

    // The first-start check: counts this build of the menu in "appUseTime_new" and opens
    // the first dialog when the count was 0.
    void accordAppUseTimeShowYszc();
    void showFirstStartYszcAndYhxy();
    void hideFirstStartYszcAndYhxy();
    void showSecondStartYszcAndYhxy();
    void hideSecondStartYszcAndYhxy();
    // Hands the answer (true: accepted) to the activity's isUserAgreeYszc; a missing class,
    // method or activity skips the rest silently.
    void callAndroid(bool answer);
    // Ends the app 0.2 s from now (an action on secondExitButton).
    void doDelayExit();
    void doDelayExitCallback(engine::Node* node);
    // Button sound, then the first dialog (a tap on either left entry button of the menu).
    void openConsentFromEntry();

    // ---- the consent's state and nodes; the scene graph owns the nodes ----
    bool firstDialogShown = false;
    engine::Sprite* firstBlackBg = nullptr;
    engine::Sprite* firstDialogBg = nullptr;
    engine::Label* firstTitleLabel = nullptr;
    engine::Label* firstContentLabel = nullptr;
    engine::Label* viewLinksLabel = nullptr;
    engine::Label* privacyLinkLabel = nullptr;
    engine::Label* andLabel = nullptr;
    engine::Label* agreementLinkLabel = nullptr;
    engine::Sprite* firstOkButton = nullptr;
    engine::Sprite* firstCancelButton = nullptr;
    bool secondDialogShown = false;
    engine::Sprite* secondBlackBg = nullptr;
    engine::Sprite* secondDialogBg = nullptr;
    engine::Label* secondTitleLabel = nullptr;
    engine::Label* secondContentLabel = nullptr;
    engine::Sprite* secondOkButton = nullptr;
    engine::Sprite* secondExitButton = nullptr;
    // The menu's two left entry buttons, which open the first dialog.
    engine::Sprite* privacyEntryButton = nullptr;
    engine::Sprite* agreementEntryButton = nullptr;

protected:
    // Builds both dialogs hidden (the menu's init, after its own elements).
    void buildConsentDialogs();
    // While a dialog is open: acts on the touch at `point` (scene coordinates) as the open
    // dialog's buttons and links say, and returns true (the touch is the dialog's, hit or
    // not). False when no dialog is open.
    bool consentTouch(const engine::Vec2& point);

private:
    // Opens policyHost + path in the browser; with no policy host, nothing (said once).
    void openPolicyPage(const char* path);
};
