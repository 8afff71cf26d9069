/*
 * Sets up game 666's level select through a table given to LevelSelectLayer. The table refers to
 * the static page number and music flag by address, so a value stored by createScene is seen
 * through it without rebuilding the table.
 */
#include "scenes/levels/Game666GateSence.h"

namespace {

SceneLayer* newLayer() { return Game666GateSence::create(); }

// Game 666's level select, field by field.
LevelSelectTable makeTable() {
    LevelSelectTable t;
    t.game = &GameCatalogue::game666;
    t.music = "game666_bgmusic_gate.mp3";
    t.background = "game666_gatebg.png";
    t.backButton = "game666_btn_fallback.png";
    t.prevButton = "game666_btn_prev.png";
    t.nextButton = "game666_btn_next.png";
    t.openIcon = "game666_gate_open.png";
    t.closedIcon = "game666_gate_close.png";
    t.columns = 5;
    t.x0 = 10;
    t.dx = 20;
    t.iconScale = 0.35f;
    t.numberFontSize = 46;
    t.numberColour = engine::Color3B(255, 255, 255);  // white
    // Six places 6 apart from 35 to 65; with an even count none stands at the centre, 50, which
    // lies between 47 and 53.
    t.ballX = {35, 41, 47, 53, 59, 65};
    t.currentBall = "ball_selected.png";
    t.curentPageNo = &Game666GateSence::curentPageNo;
    t.changeBgMusic = &Game666GateSence::changeBgMusic;
    t.createLayer = newLayer;
    return t;
}
const LevelSelectTable kTable = makeTable();

}  // namespace

int Game666GateSence::curentPageNo = 1;
bool Game666GateSence::changeBgMusic = true;

Game666GateSence::Game666GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game666GateSence::createScene(int page, bool changeBgMusic) {
    // Both statics are written before the scene is created, so the new layer starts with this
    // call's values.
    curentPageNo = page;
    Game666GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game666GateSence>();
}

Game666GateSence* Game666GateSence::create() { return createLayer<Game666GateSence>(); }
