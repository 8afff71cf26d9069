/*
 * Turns a game's table into the screen parts of a four-answer quiz and works out which part a
 * touch hits. A game scene calls addTopBar first, addAnswerButton once per answer when listening
 * ends, and hiddenAnswer with addResultSprites after the tap. Those calls fill the button pointers
 * and the answer lists that touchPanelButtons and answerAt search later.
 */
#include "scenes/games/FourAnswerLayer.h"

#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr float kPanelX = 50, kMainX = 25, kRetryX = 50, kNextX = 75;
constexpr float kPanelScale = 1;
// An x of 0.35 instead of 0.5 puts 65 % of the text's width to the right of the point it shares
// with its button.
const Vec2 kAnswerTextAnchor{0.35f, 0.5f};
constexpr float kAnswerTextScale = 0.5f;
const Color3B kAnswerTextColour{0, 0, 0};
}  // namespace

FourAnswerLayer::~FourAnswerLayer() {
    answerSprites.clear();
    answerLabels.clear();
}

void FourAnswerLayer::addTopBar() {
    addElement(table.background);
    addElement(table.topBar);
    addElement(table.levelPlate);
    std::snprintf(textBuffer, sizeof textBuffer, "%d", level());
    addText(table.levelNumber, textBuffer);
    backButton = addElement(table.backButton);
}

Label* FourAnswerLayer::addText(const TextElement& t, const std::string& text) {
    return addLabel(text, t.fontSize, t.x, t.y, t.scale, t.colour, 0);
}

void FourAnswerLayer::addAnswerButton(int i, int tag, const std::string& text) {
    const Element& e = table.answerButtons[i];
    Sprite* button = addElement(e);
    button->setTag(tag);
    // Button and label are appended in the same call, so equal indexes in the two lists belong to
    // the same answer.
    answerSprites.push_back(button);
    Label* label = addLabel(text, table.answerFontSize, e.x, e.y, kAnswerTextScale, kAnswerTextColour, e.z);
    label->setAnchorPoint(kAnswerTextAnchor);
    answerLabels.push_back(label);
}

void FourAnswerLayer::hiddenAnswer() {
    for (Sprite* s : answerSprites) s->setVisible(false);
    for (Label* l : answerLabels) l->setVisible(false);
}

void FourAnswerLayer::addResultSprites(bool right) {
    // With 105 as the last level, a right answer on 105 gives the finish picture and no next
    // button, one on 104 the success picture with next; a wrong answer gives the fail picture on
    // either.
    const bool last = level() == lastLevel();
    const char* panel = right ? (last ? table.panelFinish : table.panelSuccess) : table.panelFail;
    addPanelPicture(panel, kPanelX, table.panelY, kPanelScale);
    mainButton = addPanelPicture(table.mainButton, kMainX, table.buttonsY, kPanelScale);
    retryButton = addPanelPicture(table.retryButton, kRetryX, table.buttonsY, kPanelScale);
    if (right && !last) nextButton = addPanelPicture(table.nextButton, kNextX, table.buttonsY, kPanelScale);
}

bool FourAnswerLayer::touchPanelButtons(const Vec2& point) {
    if (hits(mainButton, point, false)) {
        keyback();
    } else if (hits(retryButton, point, false)) {
        retry();
    } else if (hits(nextButton, point, false)) {
        next();
    } else {
        return false;
    }
    return true;
}

Sprite* FourAnswerLayer::answerAt(const Vec2& point) const {
    for (Sprite* button : answerSprites)
        if (hits(button, point, false)) return button;
    return nullptr;
}
