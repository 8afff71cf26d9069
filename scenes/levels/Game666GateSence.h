#pragma once
// Game666GateSence: the level select of game 666: 210 levels, 35 a page on a grid of
// 5 x 7, over 6 pages. The behaviour is LevelSelectLayer's; this class holds the
// game's statics and its table.
#include <string>

#include "scenes/levels/LevelSelectLayer.h"

class Game666GateSence : public LevelSelectLayer {
public:
    // Page to show, from 1: set by createScene, changed by the page turns.
    static int curentPageNo;
    // Whether init (re)starts the music: set by createScene, cleared by the page turns.
    static bool changeBgMusic;

    static engine::Scene* createScene(int page, bool changeBgMusic);
    static Game666GateSence* create();
    Game666GateSence();

    std::string getClassName() const override { return "Game666GateSence"; }
};
