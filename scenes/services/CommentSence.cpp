/*
 * Shows the feedback form and sends what the player typed. init places the pictures, the edit box,
 * the two buttons and the hidden dialog between the base class's beginInit and finishInit. Text
 * changes reach this layer as the box's delegate and switch the send button; a click on it runs
 * through the base class, which calls commitRequest and then didSend here.
 */
#include "scenes/services/CommentSence.h"

#include "core/TextTable.h"
#include "engine/net/FormEncoding.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Elements in creation order: picture, position (% of the window), scale factor, z-order;
// all loaded on first use.
const Element kBackground{"comment_bg.png", 50, 50, 1, -1};
const Element kBackButton{"btn_fallback4.png", 10, 7, 1, 0};
const Element kTitle{"comment_title.png", 50, 73, 0.5f, 0};

// The edit box: a nine-slice background stretched to 528 x 228, at (50, 55) %, scale 0.8.
constexpr const char* kEditBoxPicture = "comment_editbox_bg.png";
constexpr float kEditBoxWidth = 528, kEditBoxHeight = 228;
constexpr float kEditBoxX = 50, kEditBoxY = 55, kEditBoxScale = 0.8f;
constexpr const char* kEditBoxFont = "Marker Felt";
constexpr float kEditBoxFontSize = 30;
constexpr const char* kPlaceholderKey = "please_input";
constexpr float kPlaceholderFontSize = 30;
constexpr int kMaxCharacters = 500;

// Send (disabled at start) and cancel.
const FormButton kCommitButton{ServiceFormLayer::kSendTag, "comment_btn_commit.png", 30, 37, 0.75f};
const FormButton kCancelButton{ServiceFormLayer::kLeaveTag, "comment_btn_cancel.png", 70, 37, 0.75f};

constexpr const char* kDialogPanel = "comment_dialog_bg.png";

}  // namespace

Scene* CommentSence::createScene() { return createSceneWith<CommentSence>(); }

CommentSence* CommentSence::create() { return createLayer<CommentSence>(); }

CommentSence::~CommentSence() {
    // The box holds this layer as its delegate, so the link is cut before the layer goes. The
    // pointer is still null if init stopped early.
    if (commentEditBox) commentEditBox->setDelegate(nullptr);
}

bool CommentSence::init() {
    if (!beginInit()) return false;

    addElement(kBackground);
    backButton = addElement(kBackButton);
    addElement(kTitle);

    commentEditBox = EditBox::create(Size(kEditBoxWidth, kEditBoxHeight), kEditBoxPicture);
    placeNode(commentEditBox, kEditBoxX, kEditBoxY, kEditBoxScale);
    commentEditBox->setFont(kEditBoxFont, kEditBoxFontSize);
    commentEditBox->setFontColor(Color3B::BLACK);
    commentEditBox->setPlaceHolder(TextTable::text(kPlaceholderKey));
    commentEditBox->setPlaceholderFont(kEditBoxFont, kPlaceholderFontSize);
    commentEditBox->setPlaceholderFontColor(Color3B(128, 128, 128));
    commentEditBox->setMaxLength(kMaxCharacters);
    commentEditBox->setInputMode(EditBox::InputMode::ANY);
    commentEditBox->setDelegate(this);
    addChild(commentEditBox, 0);

    commitButton = addButton(kCommitButton);
    // The box starts empty; editBoxTextChanged enables the button with the first character.
    commitButton->setEnabled(false);
    addButton(kCancelButton);

    // Built after the form's buttons because it shares their z-order and has to lie over them.
    initDialog();
    finishInit();
    return true;
}

void CommentSence::initDialog() { buildDialog(kDialogPanel); }

bool CommentSence::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touchPoint(touch);
    // The back picture is a plain sprite, so it is hit-tested here and acts on touch down. It is
    // ignored while the dialog covers the form.
    if (!isDialogShown() && hits(backButton, p, false)) backToMenu();
    return true;
}

// Encoding the text keeps an & or = typed by the player from being read as a field separator in
// the body.
std::string CommentSence::requestBody(const std::string& text) { return kBodyPrefix + formEncode(text); }

void CommentSence::commitRequest() { postToServer(kPath, requestBody(commentEditBox->getText())); }

// The box is disabled along with the button, since a further text change would enable the button
// again through editBoxTextChanged.
void CommentSence::didSend(Button* sender) {
    ServiceFormLayer::didSend(sender);
    commentEditBox->setEnabled(false);
}

void CommentSence::editBoxEditingDidBegin(EditBox* box) { box->setFontSize(kEditBoxFontSize); }

void CommentSence::editBoxTextChanged(EditBox*, const std::string& text) {
    // The delegate is set before init creates the button, so a change reported in between finds a
    // null pointer here.
    if (commitButton) commitButton->setEnabled(!text.empty());
}

void CommentSence::editBoxReturn(EditBox*) {}
