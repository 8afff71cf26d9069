#pragma once
// FourAnswerLayer: what the two four-answer quiz scenes (games 665 and 666) share over
// the quiz layer, driven by a table per game: the top bar (background, bar, level plate
// with the level number, back button), the four answer buttons A to D with their texts,
// hiding them once one is tapped, the result panel (a success, finish or fail picture and
// the main, retry and next buttons at the game's heights), and the panel buttons' touch
// steps. Each game's class keeps its own listening phase and verdict.
// Main thread only.
#include <string>
#include <vector>

#include "scenes/games/QuizLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A text of a layout table in the system font: font size, position (% of the window),
// scale factor, colour.
struct TextElement {
    float fontSize, x, y, scale;
    engine::Color3B colour;
};

struct FourAnswerTable {
    QuizGame quiz;
    // The top bar, in the order it is built.
    Element background, topBar, levelPlate;
    TextElement levelNumber;
    Element backButton;
    // Buttons A to D, top to bottom; their texts stand over them at anchor (0.35, 0.5).
    Element answerButtons[4];
    float answerFontSize;
    // The result panel: its picture at (50, panelY), the buttons at (25|50|75, buttonsY).
    const char* panelSuccess;
    const char* panelFinish;  // a right answer on the last level
    const char* panelFail;
    const char* mainButton;
    const char* retryButton;
    const char* nextButton;  // after a right answer, not on the last level
    float panelY, buttonsY;
};

class FourAnswerLayer : public QuizLayer {
public:
    // Hides every answer button and text.
    void hiddenAnswer();
    // The result panel; the next button only after a right answer below the last level.
    void addResultSprites(bool right);
    // The back key, the back button and the main button: the level select on the page of
    // the level.
    void keyback() override { leaveToLevelSelect(); }

    const std::vector<engine::Sprite*>& getAnswerSprites() const { return answerSprites; }
    const std::vector<engine::Label*>& getAnswerLabels() const { return answerLabels; }
    engine::Sprite* getBackButton() const { return backButton; }

protected:
    explicit FourAnswerLayer(const FourAnswerTable& table) : QuizLayer(table.quiz), table(table) {}
    ~FourAnswerLayer() override;

    // Builds the top bar; the back button goes to backButton.
    void addTopBar();
    // A text of the layout, z 0.
    engine::Label* addText(const TextElement& t, const std::string& text);
    // Builds answer button i (0 = A) with its tag and text.
    void addAnswerButton(int i, int tag, const std::string& text);
    // Main, retry or next when one exists and holds the point: does it and says true.
    bool touchPanelButtons(const engine::Vec2& point);
    // The first answer button whose box holds the point, or null.
    engine::Sprite* answerAt(const engine::Vec2& point) const;

    const FourAnswerTable& table;
    char textBuffer[256] = {};
    engine::Sprite* backButton = nullptr;
    std::vector<engine::Sprite*> answerSprites;
    std::vector<engine::Label*> answerLabels;
};
