/*
 * Runs the two-step consent question on top of the menu, driven by two tables of nodes.
 * buildConsentDialogs turns each row into a hidden sprite or label and stores it in the field the
 * row names, so it has to run before a dialog can appear. Showing or hiding a dialog then flips
 * the visibility of its rows together with a shown flag. consentTouch reads those flags to decide
 * which dialog owns a touch. Answers leave through callAndroid, and a refusal also resets the
 * stored menu count and ends the app after a short delay.
 */
#include "scenes/front/ConsentDialogs.h"

#include <algorithm>

#include "core/DeploymentSettings.h"
#include "core/PersistedKeys.h"
#include "core/TextTable.h"
#include "engine/action/Actions.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Nodes of the two dialogs, in creation order: a picture from the cache or a label whose
// text comes from the text table, position (% of the window), scale factor (x and y apart
// where scaleY is set), the label's font size and text box (0 x 0: sized to its text), and
// the field that refers to it. Every node is hidden at z 5; labels are black "Arial".
struct ConsentNode {
    const char* pictureOrKey;
    bool isLabel;
    float fontSize;
    float x, y;
    float scale, scaleY;
    float boxWidth, boxHeight;
    // Exactly one of these two member pointers is set in a row, and it must agree with isLabel:
    // nodeOf and build follow the one isLabel picks without a check, and following a null member
    // pointer is undefined behaviour.
    Sprite* ConsentDialogs::*sprite;
    Label* ConsentDialogs::*label;
};
using D = ConsentDialogs;
constexpr bool kPicture = false, kLabel = true;

// All rows join the layer at the same z, so row order is the order they are added: keep the
// backdrop and the panel ahead of the texts and buttons that lie on them.
const ConsentNode kFirstDialog[] = {
    {"yszc_blackbg.png", kPicture, 0, 50, 50, 1, 0, 0, 0, &D::firstBlackBg, nullptr},
    {"yszc_bg.png", kPicture, 0, 50, 40, 0.75f, 0.4f, 0, 0, &D::firstDialogBg, nullptr},
    {"yszc_yyxy_title", kLabel, 60, 50, 55, 0.5f, 0, 0, 0, nullptr, &D::firstTitleLabel},
    {"yszc_yyxy_content", kLabel, 38, 51, 33, 0.5f, 0, 690, 500, nullptr, &D::firstContentLabel},
    // The line of links at 31 %: lead-in, privacy link, joining text, agreement link.
    {"yszc_yyxy_dianjichakan", kLabel, 38, 25, 31, 0.5f, 0, 0, 0, nullptr, &D::viewLinksLabel},
    {"yszc_title", kLabel, 38, 44, 31, 0.5f, 0, 0, 0, nullptr, &D::privacyLinkLabel},
    {"yszc_yyxy_ji", kLabel, 38, 56, 31, 0.5f, 0, 0, 0, nullptr, &D::andLabel},
    {"yhxy_title", kLabel, 38, 68, 31, 0.5f, 0, 0, 0, nullptr, &D::agreementLinkLabel},
    {"yszc_btn_cancel.png", kPicture, 0, 32, 22, 0.5f, 0, 0, 0, &D::firstCancelButton, nullptr},
    {"yszc_btn_ok.png", kPicture, 0, 68, 22, 0.5f, 0, 0, 0, &D::firstOkButton, nullptr},
};

// Reuses the backdrop and panel pictures of the first table but fills its own fields, so the two
// dialogs share no node and are shown and hidden apart. The panel is 0.25 in height against 0.4,
// for a text box 200 high instead of 500.
const ConsentNode kSecondDialog[] = {
    {"yszc_blackbg.png", kPicture, 0, 50, 50, 1, 0, 0, 0, &D::secondBlackBg, nullptr},
    {"yszc_bg.png", kPicture, 0, 50, 40, 0.75f, 0.25f, 0, 0, &D::secondDialogBg, nullptr},
    {"second_yszc_yhxy_title", kLabel, 60, 50, 48, 0.5f, 0, 0, 0, nullptr, &D::secondTitleLabel},
    {"second_yszc_yyxy_content", kLabel, 38, 51, 36, 0.5f, 0, 690, 200, nullptr, &D::secondContentLabel},
    {"yszc_btn_second_exit.png", kPicture, 0, 32, 31, 0.5f, 0, 0, 0, &D::secondExitButton, nullptr},
    {"yszc_btn_second_ok.png", kPicture, 0, 68, 31, 0.5f, 0, 0, 0, &D::secondOkButton, nullptr},
};

constexpr int kDialogZ = 5;
constexpr const char* kFont = "Arial";
const Color4B kTextColor{0, 0, 0, 255};
constexpr float kExitDelaySeconds = 0.2f;

// The Java side.
constexpr const char* kActivityMethod = "rtnActivity";
constexpr const char* kActivitySignature = "()Ljava/lang/Object;";
constexpr const char* kAnswerMethod = "isUserAgreeYszc";
constexpr const char* kAnswerSignature = "(Z)V";

// Gives the row's node as the common base type, or null while its field is unset, which is the
// state before buildConsentDialogs has run.
Node* nodeOf(ConsentDialogs* dialogs, const ConsentNode& n) {
    return n.isLabel ? static_cast<Node*>(dialogs->*n.label) : static_cast<Node*>(dialogs->*n.sprite);
}

// The array is taken by reference so that its length N comes with it and the loop covers the whole
// table; a row added there is shown and hidden with no other change. Null fields are passed over.
template <size_t N>
void showNodes(ConsentDialogs* dialogs, const ConsentNode (&nodes)[N], bool visible) {
    for (const ConsentNode& n : nodes)
        if (Node* node = nodeOf(dialogs, n)) node->setVisible(visible);
}

}  // namespace

// Call it once per layer: a second call would add a second set of nodes and point the fields at
// them, leaving the first set hidden and out of reach of showNodes.
void ConsentDialogs::buildConsentDialogs() {
    auto build = [this](const ConsentNode& n) {
        if (!n.isLabel) {
            this->*n.sprite = addElement(
                Element{n.pictureOrKey, n.x, n.y, n.scale, kDialogZ, Element::kFromCache | Element::kHidden, n.scaleY});
            return;
        }
        // Only the two body texts have a fixed box, 690 x 500 and 690 x 200 before the row's scale
        // of 0.5 is applied.
        Label* label = Label::createWithSystemFont(TextTable::text(n.pictureOrKey), kFont, n.fontSize,
                                                   Size(n.boxWidth, n.boxHeight), TextHAlignment::LEFT,
                                                   TextVAlignment::TOP);
        label->setTextColor(kTextColor);
        placeNode(label, n.x, n.y, n.scale);
        label->setVisible(false);
        addChild(label, kDialogZ);
        this->*n.label = label;
    };
    for (const ConsentNode& n : kFirstDialog) build(n);
    for (const ConsentNode& n : kSecondDialog) build(n);
}

// The count goes up first but the test uses the old value: a stored 0 becomes 1 and opens the
// dialog, a stored 1 becomes 2 and does not.
void ConsentDialogs::accordAppUseTimeShowYszc() {
    const int n = keys::read(keys::kAppUseTimeNew);
    keys::write(keys::kAppUseTimeNew, n + 1);
    if (n == 0) showFirstStartYszcAndYhxy();
}

void ConsentDialogs::showFirstStartYszcAndYhxy() {
    firstDialogShown = true;
    showNodes(this, kFirstDialog, true);
}

void ConsentDialogs::hideFirstStartYszcAndYhxy() {
    firstDialogShown = false;
    showNodes(this, kFirstDialog, false);
}

void ConsentDialogs::showSecondStartYszcAndYhxy() {
    secondDialogShown = true;
    showNodes(this, kSecondDialog, true);
}

void ConsentDialogs::hideSecondStartYszcAndYhxy() {
    secondDialogShown = false;
    showNodes(this, kSecondDialog, false);
}

void ConsentDialogs::openConsentFromEntry() {
    playButtonSound();
    showFirstStartYszcAndYhxy();
}

// The first dialog is tested before the second and each block returns, so one touch acts on one
// dialog at most. That matters on a decline, where the second dialog becomes visible while the
// touch is still being handled: its buttons wait for the next touch.
bool ConsentDialogs::consentTouch(const Vec2& p) {
    if (firstDialogShown) {
        if (hits(firstOkButton, p, true)) {
            playButtonSound();
            hideFirstStartYszcAndYhxy();
            callAndroid(true);
        } else if (hits(firstCancelButton, p, true)) {
            playButtonSound();
            hideFirstStartYszcAndYhxy();
            showSecondStartYszcAndYhxy();
        } else if (hits(privacyLinkLabel, p, true)) {
            playButtonSound();
            // Neither link hides the dialog, since reading a policy is not an answer; accept or
            // decline is still needed to close it.
            openPolicyPage(kPrivacyPolicyPath);
        } else if (hits(agreementLinkLabel, p, true)) {
            playButtonSound();
            openPolicyPage(kUserAgreementPath);
        }
        return true;
    }
    if (secondDialogShown) {
        if (hits(secondOkButton, p, true)) {
            playButtonSound();
            hideSecondStartYszcAndYhxy();
            callAndroid(true);
        } else if (hits(secondExitButton, p, true)) {
            playButtonSound();
            hideSecondStartYszcAndYhxy();
            callAndroid(false);
            // Undoes the counting done in accordAppUseTimeShowYszc, so the next build of the menu
            // reads 0 and asks again. It is written before the exit is queued, so it does not
            // depend on the delayed action.
            keys::write(keys::kAppUseTimeNew, 0);
            doDelayExit();
        }
        return true;
    }
    return false;
}

// Works in two bridge calls: a static one fetches the activity object, then the answer goes to
// that object as a boolean. The class name may be set with dots or slashes: "a.b.Main" becomes
// "a/b/Main", and the default passes unchanged.
void ConsentDialogs::callAndroid(bool answer) {
    std::string activityClass = DeploymentSettings::get(kActivityClassSetting);
    if (activityClass.empty()) activityClass = kDefaultActivityClass;
    std::replace(activityClass.begin(), activityClass.end(), '.', '/');  // JNI names classes with slashes
    JavaBridge* bridge = JavaBridge::getInstance();
    const JavaObject activity = bridge->callStaticObjectMethod(activityClass, kActivityMethod, kActivitySignature);
    if (!activity) return;
    (void)bridge->callVoidMethod(activity, activityClass, kAnswerMethod, kAnswerSignature, {JavaArg::boolean(answer)});
}

// The button only carries the timed action and is already hidden when consentTouch calls this.
// Without the button nothing is queued and the app goes on. The lambda holds a plain this, so the
// layer must outlive the delay.
void ConsentDialogs::doDelayExit() {
    if (!secondExitButton) return;
    secondExitButton->runAction(Sequence::create(DelayTime::create(kExitDelaySeconds),
                                                 CallFuncN::create([this](Node* node) { doDelayExitCallback(node); })));
}

void ConsentDialogs::doDelayExitCallback(Node*) { Director::getInstance()->end(); }

void ConsentDialogs::openPolicyPage(const char* path) {
    std::string host = DeploymentSettings::get(DeploymentSettings::kPolicyHost);
    if (host.empty()) {
        // The generated content pack has no policy host: say so once, open nothing.
        static bool said = false;
        // The flag is static, so the message comes once per process, across both links and any
        // later menu layer.
        if (!said) {
            said = true;
            logError("consent", "no policy pages: the deployment setting \"%s\" is empty",
                     DeploymentSettings::kPolicyHost);
        }
        return;
    }
    // back() needs a non-empty string, which the return above guarantees. One trailing slash is
    // dropped, so "host/" and "/html/x" join as "host/html/x" and not "host//html/x".
    if (host.back() == '/') host.pop_back();  // the paths bring their own slash
    Application* app = Application::getInstance();
    if (app) (void)app->openURL(host + path);  // a refused or unopened page leaves the dialog as it is
}
