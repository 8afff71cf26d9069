#pragma once
// Game667GateSence: the level select of game 667: 84 levels, 28 a page on a grid of
// 4 x 7, over 3 pages. The behaviour is LevelSelectLayer's; this class holds the
// game's statics and its table.
#include <string>

#include "scenes/levels/LevelSelectLayer.h"

class Game667GateSence : public LevelSelectLayer {
public:
    // Page to show, from 1: set by createScene, changed by the page turns.
    static int curentPageNo;
    // Whether init (re)starts the music: set by createScene, cleared by the page turns.
    static bool changeBgMusic;

    static engine::Scene* createScene(int page, bool changeBgMusic);
    static Game667GateSence* create();
    Game667GateSence();

    std::string getClassName() const override { return "Game667GateSence"; }
};
