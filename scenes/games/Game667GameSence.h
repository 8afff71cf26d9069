#pragma once
// Game667GameSence: the quiz scene of game 667, one level a scene. The behaviour is
// TileQuizLayer's; this class holds the game's level and its table.
#include <string>

#include "scenes/games/TileQuizLayer.h"

class Game667GameSence : public TileQuizLayer {
public:
    // The level played: the id of the right answer and of the level's song. Set by
    // createScene and by the result panel's next button.
    static int id;

    static engine::Scene* createScene(int level);
    static Game667GameSence* create();
    Game667GameSence();

    std::string getClassName() const override { return "Game667GameSence"; }
};
