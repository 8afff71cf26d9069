#pragma once
// GateSence: the game selection. A horizontally scrolling list of the four game pictures
// over a background, with a back button. Choosing a picture stores its list position in
// "savedItemNo" and opens that game's level select on the page that holds the next level
// to play (the last page once every level is passed). The back button and the back key
// fade back to the main menu. Main thread only.
#include <string>

#include "core/SceneLayer.h"
#include "engine/ui/ListView.h"

namespace engine {
class Sprite;
}  // namespace engine

class GateSence : public SceneLayer {
public:
    // List item (from 1) centred when the scene opens.
    static int itemNo;
    // Whether the scene restarts its music when it opens.
    static bool changeBgMusic;

    static engine::Scene* createScene(int itemNo, bool changeBgMusic);
    static GateSence* create();
    ~GateSence() override;
    bool init() override;
    // Every 0.2 s; nothing to do.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void keyback() override;

    // The list's selection: on its end (type 1) opens the chosen game.
    void selectedItemEvent(engine::Ref* sender, engine::ListView::EventType type);
    // The list's scrolling: nothing to do.
    void selectedItemEventScrollView(engine::Ref* sender, engine::ListView::ScrollEventType type);

    // The page of a game's level select that holds level finished + 1, or the last page
    // once all `lastLevel` levels are finished.
    static int pageForProgress(int finished, int levelsPerPage, int lastLevel);

    // The scene's own forms of the shared utilities.
    void rotate(engine::Node* node) { rotateForever(node, kRotationSeconds); }

    engine::ListView* getGameList() const { return gameList; }
    engine::Sprite* getBackButton() const { return backButton; }

    std::string getClassName() const override { return "GateSence"; }

    static constexpr float kRotationSeconds = 0.9f;

private:
    engine::Sprite* backButton = nullptr;
    engine::ListView* gameList = nullptr;
};
