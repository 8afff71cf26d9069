/*
 * Supplies the table that makes LevelSelectLayer the level select of game 665. Page and music flag
 * live in static members that outlast any one scene; createScene overwrites them first, then
 * builds the layer, whose table points at them.
 */
#include "scenes/levels/Game665GateSence.h"

namespace {

// Wraps create so that the table gets a function returning the base type.
SceneLayer* newLayer() { return Game665GateSence::create(); }

// Game 665's level select, field by field.
LevelSelectTable makeTable() {
    LevelSelectTable t;
    t.game = &GameCatalogue::game665;
    t.music = "game665_bgmusic_gate.mp3";
    t.background = "game665_gatebg.png";
    t.backButton = "game665_btn_fallback.png";
    t.prevButton = "game665_btn_prev.png";
    t.nextButton = "game665_btn_next.png";
    t.openIcon = "game665_gate_open.png";
    t.closedIcon = "game665_gate_close.png";
    t.columns = 5;
    t.x0 = 10;
    t.dx = 20;
    t.iconScale = 0.8f;
    t.numberFontSize = 46;
    t.numberColour = engine::Color3B(255, 255, 255);  // white
    // Three places 5 apart, with the middle one at 50.
    t.ballX = {45, 50, 55};
    t.currentBall = "ball_selected2.png";
    t.curentPageNo = &Game665GateSence::curentPageNo;
    t.changeBgMusic = &Game665GateSence::changeBgMusic;
    t.createLayer = newLayer;
    return t;
}
const LevelSelectTable kTable = makeTable();

}  // namespace

int Game665GateSence::curentPageNo = 1;
bool Game665GateSence::changeBgMusic = true;

Game665GateSence::Game665GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game665GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    // Without the class name this would assign the parameter to itself.
    Game665GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game665GateSence>();
}

Game665GateSence* Game665GateSence::create() { return createLayer<Game665GateSence>(); }
