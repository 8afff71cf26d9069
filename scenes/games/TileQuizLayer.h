#pragma once
// TileQuizLayer: the tile quiz, written once for games 602 and 667. The level's song plays
// while a girl dances (in game 602 under a bar that runs through the listening time);
// the stop button (or the end of the time) shows ten answer tiles; two paid hints remove
// a wrong tile (1 point) or point a hand at the right one (5 points); one tap decides.
// Points fly to the coin counter and count when they land; the right or wrong mark blinks
// over the tapped tile, then the result panel offers main, retry and, after a right
// answer, next; stars burst while the answer clip plays.
// What differs between the two games (names, layout, the listening bar, the song's loop,
// the texts of the tiles and of the result panel) is the game's TileQuizTable;
// Game602GameSence and Game667GameSence are thin classes over this one.
// Main thread only.
#include <string>
#include <vector>

#include "scenes/games/QuizLayer.h"
#include "scenes/games/TileBoard.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// One tile game: its names, its layout, and how its listening and result panel differ.
struct TileQuizTable {
    QuizGame quiz;
    const char* prefix = "";  // "game602": every name of the game starts with it and "_"
    // Elements in the order the screen adds them; the listening bar's three only where
    // the game is timed.
    Element background{}, topBar{}, levelPicture{}, pointPicture{}, backButton{}, deleteHintButton{},
        answerHintButton{}, girl{}, belowTime{}, progressBg{}, progress{}, stopButton{};
    bool timed = false;            // a listening bar over the text-table time of the level
    const char* askTimeKey = "";   // "<key><level>": the listening seconds (timed games)
    float progressScale = 1;       // the bar's scale factor
    bool loopSong = false;         // the level song loops (until the stop button)
    const char* tileTextKey = "";  // "<key><id>": the text of a tile
    // Result panel: its buttons; after a right answer an author line ("<key><level>",
    // none where null) over the chosen tile's text; after a wrong one that text alone.
    const char* mainButton = "";
    const char* retryButton = "";
    const char* nextButton = "";
    const char* authorKey = nullptr;
    float answerLineSize = 60, answerLineY = 35;  // after a right answer
    float failLineSize = 60;                      // after a wrong one, at y 35
    bool textAfterButtons = false;  // the text lines come after the buttons
};

class TileQuizLayer : public QuizLayer {
public:
    ~TileQuizLayer() override;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void keyback() override;

    // Listening.
    void runProgess();
    void runProgessCallback(engine::Node* node);
    void runGirlAnim();
    // Ends listening (once) and shows the answers.
    void pushStopButtonOrTimeUp();

    // The answers.
    void initAnswerIds();
    bool isIdInAnswerIds(int value) const { return board.isIdInAnswerIds(value); }
    void addAnswer();
    void showRightAnswer();
    // The pointing hand at scene coordinates (x, y): handSprite, looping its frames.
    void runAnimRepeatForever(const char* prefix, int count, float x, float y, float scale, float delay);
    bool isAnswerVisible(int tileId) const;
    void hiddenAnswer(int tileId);
    void hiddenAnswer();

    // Points, mark and result panel.
    void playPointAnimam(float fromX, float fromY, float toX, float toY, bool add, int tag);
    void playPointAnimamFinishCallback(engine::Node* node);
    void resultBlink(float x, float y, bool right);
    void resultBlinkCallback(engine::Node* node);
    void addResultSprites(bool success);

    // The scene's state, by the names its screen gives it.
    char textBuffer[256] = {};
    engine::Sprite* backButton = nullptr;
    int timeLimit = 0;
    int removedCount = 0;
    int chosenId = 0;
    TileBoard board;
    const std::array<int, TileBoard::kTiles>& answerIds = board.answerIds();
    engine::Sprite* musicStopButton = nullptr;
    engine::Sprite* girlSprite = nullptr;
    std::vector<engine::Sprite*> answerSprites;
    std::vector<engine::Label*> answerLabels;
    engine::Sprite* belowTimeSprite = nullptr;
    engine::Sprite* progressBg = nullptr;
    engine::Sprite* progressSprite = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Sprite* answerHintButton = nullptr;
    engine::Sprite* deleteHintButton = nullptr;
    engine::Sprite* handSprite = nullptr;

    const TileQuizTable& tileTable() const { return table; }
    bool isListening() const { return listening; }

protected:
    explicit TileQuizLayer(const TileQuizTable& table) : QuizLayer(table.quiz), table(table) {}

private:
    // "<prefix>_<rest>", the way every name of the game is built.
    std::string name(const char* rest) const;
    void deleteHint();
    void answerHint();
    void refuseForPoints();
    void choose(engine::Sprite* tile);

    const TileQuizTable& table;
    bool listening = false;
};
