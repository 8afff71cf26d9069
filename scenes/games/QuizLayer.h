#pragma once
// QuizLayer: what every quiz scene shares, written once. A quiz scene plays one level of a
// game (the level is the game class's static `id`): a listening phase, one answer, a
// verdict, a result panel with main, retry and (after a right answer) next, and a star
// shower while the answer music plays. This layer keeps the level's progress and coins
// and the way out:
// - progress: a right answer on a level above the one read at the start stores the
//   level in the game's progress key (it only rises);
// - coins (games with a coin key): every change flies as a picture and is applied and
//   stored when it lands, never below 0;
// - leaving (back, main, retry, next) first settles what is still on its way: the changes
//   of pictures in flight and the progress of a right answer whose verdict mark still
//   blinks are applied and stored at once, and those actions are stopped, so what is
//   stored is what the player earned and paid, and nothing of this scene acts on after it.
// - the way back: the game's level select on the page of `returnLevelId`, fade-down;
//   retry and next: a new scene of the same class, roto-zoom.
// The game classes derive from this layer (through a layer of their family) and keep
// the names their screens give these steps. Main thread only.
#include <vector>

#include "core/GameCatalogue.h"
#include "core/SceneLayer.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// What a quiz game tells the shared layer.
struct QuizGame {
    const GameInfo* game = nullptr;  // keys, level count, level select
    int* id = nullptr;               // the game class's static level
    SceneLayer* (*createLayer)() = nullptr;  // a new layer of the game's class
    const char* starPrefix = "";     // star frames "<prefix>1.png".."<prefix>13.png"
    const char* moneySound = "";     // played at each landing of a point picture
};

class QuizLayer : public SceneLayer {
public:
    // Every 0.3 s in the tile games (the scene's own interval): one star while a right
    // answer's music plays.
    void update(float dt) override;
    // One star at a random place, played once; runStarAnimCallback removes it.
    void runStarAnim();
    void runStarAnimCallback(engine::Node* star);
    // The level after this one, at most the last.
    int getNextId() const;

    // The quiz scenes' small utilities.
    // The swap pass of the answer draws over any array: each place i in turn swaps with
    // place rand() % count when that is another place.
    static void randomArrayOrder(int* values, int count);
    // Stops every action of the node and shows it, or hides it.
    static void stopBlink(engine::Node* node);
    static void stopBlinkAndHidden(engine::Node* node);
    // A press: scale by 1.2 over 0.05 s and back.
    static void buttonScale(engine::Node* node);

    // The scene's state, by the names its screens give it.
    int finishGateId = 0;    // progress as read at the start
    int points = 0;          // coins (games with a coin key)
    engine::Label* pointLabel = nullptr;
    bool isAnswered = false;
    bool isAnswerRight = false;
    int returnLevelId = 0;   // the level whose page the level select opens on leaving
    engine::Sprite* mainButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* retryButton = nullptr;

    int level() const { return *quiz.id; }
    int lastLevel() const { return quiz.game->levels; }
    const QuizGame& quizGame() const { return quiz; }
    // Point pictures still flying, and whether a verdict mark still blinks.
    size_t pendingPointCount() const { return flyingPoints.size(); }
    bool isMarkPending() const { return pendingMark != nullptr; }

    static constexpr int kStarFrames = 13;
    static constexpr float kStarFrameSeconds = 0.12f;
    static constexpr float kStarScale = 0.15f;
    static constexpr int kStarZ = 3;
    static constexpr int kPanelZ = 2;

protected:
    explicit QuizLayer(const QuizGame& quiz) : quiz(quiz) {}
    ~QuizLayer() override;

    // Start of a level, after the layer's own init: seeds the draws with the calendar
    // clock, stops whatever music plays, reads the window size, then readLevelState().
    void beginLevel();
    // Progress, coins and returnLevelId as the level starts.
    void readLevelState();

    // The listening bar: a horizontal bar over `source`'s picture at `at` (scene
    // coordinates) growing from the right edge over `seconds`, then `done`. Hides the
    // source; the timer is added to the layer and returned.
    engine::ProgressTimer* runListeningBar(engine::Sprite* source, const engine::Vec2& at, float scale,
                                           float seconds, std::function<void()> done);

    // A picture or a text of the result panel (z 2, pictures linearly filtered).
    engine::Sprite* addPanelPicture(const char* picture, float xPercent, float yPercent, float scale);
    engine::Label* addLabel(const std::string& text, float fontSize, float xPercent, float yPercent, float scale,
                            const engine::Color3B& colour, int z);

    // Progress: a right answer. On a first pass stores the level and, when
    // `advanceReturnLevel`, moves returnLevelId to the next level. True on a first pass.
    bool storeRightAnswer(bool advanceReturnLevel);

    // Coins: `picture` flies with a change of `delta`; landPoints applies it (never below
    // 0), shows it in pointLabel and stores it.
    void beginPointChange(engine::Node* picture, int delta);
    void landPoints(engine::Node* picture);
    // Applies coin changes in order (never below 0), shows and stores the result.
    void applyPointChanges(const std::vector<int>& deltas);
    void updatePointLabel(int value);

    // The verdict mark blinks: a right one stores its progress when it ends
    // (endMark), or when the player leaves before.
    void beginMark(engine::Node* mark, bool right, bool advanceReturnLevel);
    void endMark();

    // Leaving: settles what is pending, then the click "ef_btn.mp3" (whatever the
    // switches say), stops the music, and fades down to the level select on the page of
    // returnLevelId.
    void leaveToLevelSelect();
    // Retry and next: settles, the click (only while the effects switch is on, all
    // effects stopped first), then a new scene of this game's class for the same level or
    // the next one, with a roto-zoom.
    void retry();
    void next();

    // Applies what is still on its way (see the class comment).
    void settlePending();

    const QuizGame& quiz;

private:
    void replaceWithNewScene();

    struct FlyingPoints {
        engine::Node* picture;
        int delta;
    };
    std::vector<FlyingPoints> flyingPoints;
    engine::Node* pendingMark = nullptr;
    bool pendingMarkRight = false;
    bool pendingMarkAdvances = false;
};
