/*
 * Describes game 602's level select as a table and passes it to LevelSelectLayer. The page number
 * and music flag are static and the table holds their addresses, so createScene sets both before
 * it builds the layer.
 */
#include "scenes/levels/Game602GateSence.h"

namespace {

SceneLayer* newLayer() { return Game602GateSence::create(); }

// Game 602's level select, field by field.
LevelSelectTable makeTable() {
    LevelSelectTable t;
    t.game = &GameCatalogue::game602;
    t.music = "game602_bgmusic_gate.mp3";
    t.background = "game602_gatebg.png";
    t.backButton = "btn_fallback.png";
    t.prevButton = "btn_prev.png";
    t.nextButton = "btn_next.png";
    t.openIcon = "game602_gate_open.png";
    t.closedIcon = "game602_gate_close.png";
    t.columns = 5;
    // Five columns starting at 10 in steps of 20 end at 90, symmetric about 50.
    t.x0 = 10;
    t.dx = 20;
    t.iconScale = 0.7f;
    t.numberFontSize = 46;
    t.numberColour = engine::Color3B(0, 0, 0);  // black
    // Four places 6 apart, centred on 50: (41 + 59) / 2.
    t.ballX = {41, 47, 53, 59};
    t.currentBall = "ball_selected.png";
    t.curentPageNo = &Game602GateSence::curentPageNo;
    t.changeBgMusic = &Game602GateSence::changeBgMusic;
    t.createLayer = newLayer;
    return t;
}
const LevelSelectTable kTable = makeTable();

}  // namespace

int Game602GateSence::curentPageNo = 1;
bool Game602GateSence::changeBgMusic = true;

Game602GateSence::Game602GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game602GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    // The class name is needed because the parameter hides the static member.
    Game602GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game602GateSence>();
}

Game602GateSence* Game602GateSence::create() { return createLayer<Game602GateSence>(); }
