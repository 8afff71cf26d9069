#pragma once
// Game665GameSence: the quiz scene of game 665 (105 levels). It shows the level's title
// and question, plays the level's clip while a cartoon loops and a bar fills over the
// level's listening time, then pauses the clip and offers the four fixed answers A to D.
// One tap decides, by the question record's right answer: a right answer resumes the
// clip under a star shower and stores the level as passed on a first pass; then the
// result panel offers main, retry and next. The back key, the back button and the main
// button return to the level-select page of the level. Main thread only.
#include <memory>

#include "scenes/games/FourAnswerLayer.h"
#include "scenes/games/Game665JsonModel.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class Game665GameSence : public FourAnswerLayer {
public:
    // The level being played, 1..105; set by createScene and by the next button.
    static int id;

    static engine::Scene* createScene(int level);
    static Game665GameSence* create();
    Game665GameSence();

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void initJsonModel(int level);
    void runAnim();
    void runProgess();
    void runProgessCallback(engine::Node* node);
    // Pauses the clip, takes the bar, the cartoon and the stop button away, shows the answers.
    void pushStopButtonOrTimeUp();
    // The buttons A to D with the record's answers, tags 1 to 4, in this fixed order.
    void addAnswer();

    // For tests and tools.
    const Game665JsonModel* getJsonModel() const { return jsonModel.get(); }
    engine::Sprite* getMusicStopButton() const { return musicStopButton; }
    std::string getClassName() const override { return "Game665GameSence"; }

private:
    // The verdict of a tapped answer button.
    void answer(engine::Sprite* button);

    std::unique_ptr<Game665JsonModel> jsonModel;
    engine::Sprite* animSprite = nullptr;
    engine::Sprite* progressBg = nullptr;
    engine::Sprite* progressSprite = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Sprite* musicStopButton = nullptr;
};
