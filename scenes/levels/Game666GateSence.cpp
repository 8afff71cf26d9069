#include "scenes/levels/Game666GateSence.h"

namespace {

const float kBallX[] = {35, 41, 47, 53, 59, 65};

SceneLayer* newLayer() { return Game666GateSence::create(); }

// Game 666, in the order of LevelSelectTable.
const LevelSelectTable kTable{
    "game666_bgmusic_gate.mp3",
    "game666_gatebg.png",
    keys::kFinishGateIdGame666,
    "game666_btn_fallback.png",
    "game666_btn_prev.png",
    "game666_btn_next.png",
    "game666_gate_open.png",
    "game666_gate_close.png",
    210,  // levels
    35,   // a page
    5, 10, 20,  // grid: columns, x0, dx (%)
    0.35f,  // icon scale
    46, engine::Color3B(255, 255, 255),  // number: font size, white
    kBallX, int(sizeof kBallX / sizeof kBallX[0]),
    "ball_selected.png",
    nullptr,  // the quiz scene: none yet
    &Game666GateSence::curentPageNo,
    &Game666GateSence::changeBgMusic,
    newLayer,
};

}  // namespace

int Game666GateSence::curentPageNo = 1;
bool Game666GateSence::changeBgMusic = true;

Game666GateSence::Game666GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game666GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    Game666GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game666GateSence>();
}

Game666GateSence* Game666GateSence::create() { return createLayer<Game666GateSence>(); }
