#pragma once
// LevelSelectLayer: the level select of a quiz game, written once for the four games.
// One page of level icons on a grid (open levels numbered, closed ones locked), a row of
// page balls, previous/next buttons, a back button. A horizontal swipe or an arrow turns
// the page by building a whole new scene (the music plays on); a tap on an open level
// opens the game's quiz scene; the back button and the back key return to the game
// selection. What differs between the games (pictures, music, counts, grid, number font,
// ball positions) is the game's LevelSelectTable, its counts and quiz scene the game's
// catalogue entry; Game602GateSence and
// its three siblings are thin classes over this one.
// Main thread only. Reads the game's progress key once, in init(); writes nothing.
#include <vector>

#include "core/GameCatalogue.h"
#include "core/SceneLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}  // namespace engine

// What one game's level select shows and does. Each game fills one in field by field,
// by name (see the game classes), so that no two fields can trade places unnoticed.
struct LevelSelectTable {
    const GameInfo* game = nullptr;  // keys, level counts, the quiz scene
    const char* music = "";          // background music, looped
    const char* background = "";     // at (50, 50), scale 1, z -1
    const char* backButton = "";     // at (10, 7)
    const char* prevButton = "";     // at (70, 7), not on the first page
    const char* nextButton = "";     // at (90, 7), not on the last page
    const char* openIcon = "";
    const char* closedIcon = "";
    // Grid: place k (from 1) stands in column (k - 1) % columns, row (k - 1) / columns,
    // centred at (x0 + dx * column, 80 - 10 * row) percent.
    int columns = 1;
    float x0 = 0, dx = 0;
    float iconScale = 1;
    float numberFontSize = 0;
    engine::Color3B numberColour;
    std::vector<float> ballX;  // x percent of each page's ball, one a page
    const char* currentBall = "";  // the ball of the page shown; the others are "ball.png"
    // The game class's statics and its create(), for the page changes.
    int* curentPageNo = nullptr;
    bool* changeBgMusic = nullptr;
    SceneLayer* (*createLayer)() = nullptr;
};

class LevelSelectLayer : public SceneLayer {
public:
    ~LevelSelectLayer() override;
    bool init() override;
    // Nothing to do; init() schedules it every 2.0 s.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Button sound, then a horizontal flip to the game selection on "savedItemNo".
    void keyback() override;

    // The icons, arrow buttons and balls of the current page.
    void initCurrentPageObj();
    // One icon at place k (from 1) of the page with the level's number as tag, and its
    // number when the level is open.
    void addSpriteIcon(const char* picture, int k, int level, float scale);
    // The page balls; the ball of `current` shows the game's current-ball picture.
    void addPageIcon(int current, int count);

    // The centre of place k (from 1) in percent; (0, 0) outside the page.
    engine::Vec2 gridPercent(int k) const;
    bool isOpen(int level) const { return level <= finishGateId + 1; }

    // For tests and tools: what the page holds.
    const std::vector<engine::Sprite*>& getGateIcons() const { return gateIcons; }
    engine::Sprite* getBackButton() const { return backButton; }
    engine::Sprite* getPrevButton() const { return prevButton; }
    engine::Sprite* getNextButton() const { return nextButton; }
    int getPageCount() const { return pageCount; }
    int getFinishGateId() const { return finishGateId; }

protected:
    explicit LevelSelectLayer(const LevelSelectTable& table) : table(table) {}

private:
    // Turns to `page` by building a new scene that slides in from the left or the right.
    void turnTo(int page, bool fromLeft);
    engine::Sprite* addPicture(const char* picture, float xPercent, float yPercent, float scale, int z);

    const LevelSelectTable& table;
    char nameBuffer[256] = {};
    float touchBeganX = 0;
    float touchEndedX = 0;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    std::vector<engine::Sprite*> gateIcons;
    int pageCount = 0;
    int finishGateId = 0;
};
