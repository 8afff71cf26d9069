/*
 * Game 667's level select, reduced to a filled-in table and two statics on top of
 * LevelSelectLayer. createScene stores the page and the music flag in the statics, then builds the
 * scene; the base class reads both back through the table's pointers.
 */
#include "scenes/levels/Game667GateSence.h"

namespace {

SceneLayer* newLayer() { return Game667GateSence::create(); }

// Game 667's level select, field by field.
LevelSelectTable makeTable() {
    LevelSelectTable t;
    t.game = &GameCatalogue::game667;
    t.music = "game667_bgmusic_gate.mp3";
    t.background = "game667_gatebg.png";
    t.backButton = "btn_fallback.png";
    t.prevButton = "btn_prev.png";
    t.nextButton = "btn_next.png";
    t.openIcon = "game667_gate_open.png";
    t.closedIcon = "game667_gate_close.png";
    t.columns = 4;
    t.x0 = 14;
    t.dx = 24;
    t.iconScale = 0.7f;
    t.numberFontSize = 50;
    t.numberColour = engine::Color3B(0, 0, 0);  // black
    t.ballX = {44, 50, 56};
    t.currentBall = "ball_selected.png";
    t.curentPageNo = &Game667GateSence::curentPageNo;
    t.changeBgMusic = &Game667GateSence::changeBgMusic;
    t.createLayer = newLayer;
    return t;
}
// Every layer keeps a reference to this table, not a copy, so it has to outlive them all.
const LevelSelectTable kTable = makeTable();

}  // namespace

int Game667GateSence::curentPageNo = 1;
bool Game667GateSence::changeBgMusic = true;

Game667GateSence::Game667GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game667GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    // The parameter hides the static of the same name, hence the class prefix.
    Game667GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game667GateSence>();
}

Game667GateSence* Game667GateSence::create() { return createLayer<Game667GateSence>(); }
