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
#include "scenes/games/FourAnswerLayer.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
class Texture2D;
}  // namespace engine

class Game666GameSence : public FourAnswerLayer {
public:
    // The level being played, 1..210, and the catalogue number of its answer; set by
    // createScene and by the next button.
    static int id;

    static engine::Scene* createScene(int level);
    static Game666GameSence* create();
    Game666GameSence();

    bool init() override;
    // Every 1.0 s: the countdown while the clip plays; after a right answer, one star
    // while the success music plays.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void runProgess();
    void runProgessCallback(engine::Node* node);
    void runGirlAnim();
    // Stops the clip, takes the bar, the countdown, the girl and the button away, shows
    // the answers.
    void pushStopButtonOrTimeUp();
    // The level's number and three other distinct numbers of 1..210, shuffled.
    void initAnswerIds();
    bool isIdInAnswerIds(int number) const;
    // Draws the answers, builds the buttons A to D with their names and the heading.
    void addAnswer();

    // For tests and tools.
    const int* getAnswerIds() const { return answerIds; }
    engine::Sprite* getMusicButton() const { return musicButton; }
    int getSecondsLeft() const { return secondsLeft; }
    std::string getClassName() const override { return "Game666GameSence"; }

private:
    // A tap on the play button: the first starts listening, the second ends it.
    void pushMusicButton();
    void answer(engine::Sprite* button);

    int seconds = 0;
    int secondsLeft = 0;
    int tickCount = 0;
    bool isClipPlaying = false;
    int musicTaps = 0;
    int answerIds[4] = {};
    engine::Sprite* musicButton = nullptr;
    engine::Texture2D* musicStartTexture = nullptr;
    engine::Texture2D* musicStopTexture = nullptr;
    engine::Sprite* girlSprite = nullptr;
    engine::Sprite* answerTitle = nullptr;
    engine::Sprite* progressBg = nullptr;
    engine::Sprite* progressSprite = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Label* secondsLabel = nullptr;
};
