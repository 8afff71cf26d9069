#include "scenes/services/DelAccountSence.h"

#include "core/TextTable.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Elements in creation order: picture, position (% of the window), scale factor, z-order;
// all loaded on first use.
const Element kBackground{"del_account_bg.png", 50, 50, 1, -1};
const Element kTitle{"del_account_title.png", 50, 70, 0.5f, 0};

// The explanation: "Arial" 50, black, in a text box of 760 x 800, left and top aligned,
// at (50, 35) %, scale 0.5.
constexpr const char* kExplanationKey = "del_acount_content";  // spelled so
constexpr const char* kExplanationFont = "Arial";
constexpr float kExplanationFontSize = 50;
constexpr float kExplanationWidth = 760, kExplanationHeight = 800;
constexpr float kExplanationX = 50, kExplanationY = 35, kExplanationScale = 0.5f;

// Confirm (enabled at start) and back.
const FormButton kDeleteButton{ServiceFormLayer::kSendTag, "del_account_btn_ok.png", 30, 13, 0.75f};
const FormButton kBackButton{ServiceFormLayer::kLeaveTag, "comment_btn_back.png", 70, 13, 0.75f};

constexpr const char* kDialogPanel = "del_account_dialog_bg.png";

}  // namespace

Scene* DelAccountSence::createScene() { return createSceneWith<DelAccountSence>(); }

DelAccountSence* DelAccountSence::create() { return createLayer<DelAccountSence>(); }

bool DelAccountSence::init() {
    if (!beginInit()) return false;

    addElement(kBackground);
    addElement(kTitle);

    Label* explanation =
        Label::createWithSystemFont(TextTable::text(kExplanationKey), kExplanationFont, kExplanationFontSize,
                                    Size(kExplanationWidth, kExplanationHeight), TextHAlignment::LEFT,
                                    TextVAlignment::TOP);
    explanation->setTextColor(Color4B(0, 0, 0, 255));
    placeNode(explanation, kExplanationX, kExplanationY, kExplanationScale);
    addChild(explanation, 0);

    deleteButton = addButton(kDeleteButton);
    addButton(kBackButton);

    initDialog();
    finishInit();
    return true;
}

void DelAccountSence::initDialog() { buildDialog(kDialogPanel); }

void DelAccountSence::commitRequest() { postToServer(kPath, kBody); }
