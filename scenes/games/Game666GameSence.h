#pragma once
// Game666GameSence: the quiz scene of game 666 (210 levels over a catalogue of 210 names;
// level n plays question clip n and name n is its answer). The scene waits, silent, for
// the play button; the first tap starts the clip under a filling bar, a dancing girl and
// a seconds countdown, and turns the button into a stop button; the second tap or the
// full bar ends listening. Then four distinct names, the level's among them, show on the
// buttons A to D in random order under a blinking heading. One tap decides: a right
// answer plays the success music under a star shower and stores the level as passed on
// a first pass; the result panel offers main, retry and next. The back key, the back
// button and the main button return to the level-select page of the level.
// Main thread only.
#include <vector>

#include "core/SceneLayer.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
class Texture2D;
}  // namespace engine

class Game666GameSence : public SceneLayer {
public:
    // The level being played, 1..210, and the catalogue number of its answer; set by
    // createScene and by the next button.
    static int id;

    static engine::Scene* createScene(int level);
    static Game666GameSence* create();
    ~Game666GameSence() override;

    bool init() override;
    // Every 1.0 s: the countdown while the clip plays; after a right answer, one star
    // while the success music plays.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Click, then the level-select page of the level with a fade-down.
    void keyback() override;

    void runProgess();
    void runProgessCallback(engine::Node* node);
    void runGirlAnim();
    // Stops the clip, takes the bar, the countdown, the girl and the button away, shows
    // the answers.
    void pushStopButtonOrTimeUp();
    // The level's number and three other distinct numbers of 1..210, shuffled.
    void initAnswerIds();
    bool isIdInAnswerIds(int number) const;
    void addAnswer();
    void hiddenAnswer();
    // id + 1, at most 210.
    int getNextId() const;
    void addResultSprites(bool right);
    void runStarAnim();
    void runStarAnimCallback(engine::Node* star);

    // The scene's own names for the shared utilities.
    static void randomArrayOrder(int* values, int count);
    static void stopBlink(engine::Node* node);
    static void stopBlinkAndHidden(engine::Node* node);

    // For tests and tools.
    const int* getAnswerIds() const { return answerIds; }
    const std::vector<engine::Sprite*>& getAnswerSprites() const { return answerSprites; }
    engine::Sprite* getBackButton() const { return backButton; }
    engine::Sprite* getMusicButton() const { return musicButton; }
    engine::Sprite* getMainButton() const { return mainButton; }
    engine::Sprite* getRetryButton() const { return retryButton; }
    engine::Sprite* getNextButton() const { return nextButton; }
    int getSecondsLeft() const { return secondsLeft; }
    bool getIsAnswered() const { return isAnswered; }
    std::string getClassName() const override { return "Game666GameSence"; }

private:
    void pushMusicButton();
    void answer(engine::Sprite* button);
    void restart();

    char textBuffer[256] = {};
    engine::Sprite* backButton = nullptr;
    int finishGateId = 0;
    bool isAnswered = false;
    bool isAnswerRight = false;
    int seconds = 0;
    int secondsLeft = 0;
    int tickCount = 0;
    bool isClipPlaying = false;
    int musicTaps = 0;
    engine::Sprite* mainButton = nullptr;
    engine::Sprite* retryButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    int answerIds[4] = {};
    engine::Sprite* musicButton = nullptr;
    engine::Texture2D* musicStartTexture = nullptr;
    engine::Texture2D* musicStopTexture = nullptr;
    engine::Sprite* girlSprite = nullptr;
    std::vector<engine::Sprite*> answerSprites;
    std::vector<engine::Label*> answerLabels;
    engine::Sprite* answerTitle = nullptr;
    engine::Sprite* progressBg = nullptr;
    engine::Sprite* progressSprite = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Label* secondsLabel = nullptr;
};
