#pragma once
// Game665GameSence: the quiz scene of game 665 (105 levels). It shows the level's title
// and question, plays the level's clip while a cartoon loops and a bar fills over the
// level's listening time, then pauses the clip and offers the four fixed answers A to D.
// One tap decides: a right answer resumes the clip under a star shower and stores the
// level as passed on a first pass; then the result panel offers main, retry and next.
// The back key, the back button and the main button return to the level-select page of
// the level. Main thread only.
#include <memory>
#include <vector>

#include "core/SceneLayer.h"
#include "scenes/games/Game665JsonModel.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class Game665GameSence : public SceneLayer {
public:
    // The level being played, 1..105; set by createScene and by the next button.
    static int id;

    static engine::Scene* createScene(int level);
    static Game665GameSence* create();
    ~Game665GameSence() override;

    bool init() override;
    // Every 0.3 s: after a right answer, one star while the clip plays.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Click, then the level-select page of the level with a fade-down.
    void keyback() override;

    void initJsonModel(int level);
    void runAnim();
    void runProgess();
    void runProgessCallback(engine::Node* node);
    // Pauses the clip, takes the bar, the cartoon and the stop button away, shows the answers.
    void pushStopButtonOrTimeUp();
    void addAnswer();
    void hiddenAnswer();
    // id + 1, at most 105.
    int getNextId() const;
    void addResultSprites(bool right);
    void runStarAnim();
    void runStarAnimCallback(engine::Node* star);

    // The scene's own names for the shared utilities.
    static void randomArrayOrder(int* values, int count);
    static void stopBlink(engine::Node* node);
    static void stopBlinkAndHidden(engine::Node* node);
    static void buttonScale(engine::Node* node);

    // For tests and tools.
    const Game665JsonModel* getJsonModel() const { return jsonModel.get(); }
    const std::vector<engine::Sprite*>& getAnswerSprites() const { return answerSprites; }
    engine::Sprite* getBackButton() const { return backButton; }
    engine::Sprite* getMusicStopButton() const { return musicStopButton; }
    engine::Sprite* getMainButton() const { return mainButton; }
    engine::Sprite* getRetryButton() const { return retryButton; }
    engine::Sprite* getNextButton() const { return nextButton; }
    bool getIsAnswered() const { return isAnswered; }
    std::string getClassName() const override { return "Game665GameSence"; }

private:
    // The verdict of a tapped answer button.
    void answer(engine::Sprite* button);
    // Retry (same level) or next (id already moved): a new scene with a roto-zoom.
    void restart();

    char textBuffer[256] = {};
    engine::Sprite* backButton = nullptr;
    int finishGateId = 0;
    std::unique_ptr<Game665JsonModel> jsonModel;
    bool isAnswered = false;
    bool isAnswerRight = false;
    engine::Sprite* mainButton = nullptr;
    engine::Sprite* retryButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    std::vector<engine::Sprite*> answerSprites;
    std::vector<engine::Label*> answerLabels;
    engine::Sprite* animSprite = nullptr;
    engine::Sprite* progressBg = nullptr;
    engine::Sprite* progressSprite = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Sprite* musicStopButton = nullptr;
};
