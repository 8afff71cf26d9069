#include "scenes/levels/Game665GateSence.h"

namespace {

const float kBallX[] = {45, 50, 55};

SceneLayer* newLayer() { return Game665GateSence::create(); }

// Game 665, in the order of LevelSelectTable.
const LevelSelectTable kTable{
    "game665_bgmusic_gate.mp3",
    "game665_gatebg.png",
    keys::kFinishGateIdGame665,
    "game665_btn_fallback.png",
    "game665_btn_prev.png",
    "game665_btn_next.png",
    "game665_gate_open.png",
    "game665_gate_close.png",
    105,  // levels
    35,   // a page
    5, 10, 20,  // grid: columns, x0, dx (%)
    0.8f,  // icon scale
    46, engine::Color3B(255, 255, 255),  // number: font size, white
    kBallX, int(sizeof kBallX / sizeof kBallX[0]),
    "ball_selected2.png",
    nullptr,  // the quiz scene: none yet
    &Game665GateSence::curentPageNo,
    &Game665GateSence::changeBgMusic,
    newLayer,
};

}  // namespace

int Game665GateSence::curentPageNo = 1;
bool Game665GateSence::changeBgMusic = true;

Game665GateSence::Game665GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game665GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    Game665GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game665GateSence>();
}

Game665GateSence* Game665GateSence::create() { return createLayer<Game665GateSence>(); }
