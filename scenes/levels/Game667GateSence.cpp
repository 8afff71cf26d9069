#include "scenes/levels/Game667GateSence.h"

namespace {

const float kBallX[] = {44, 50, 56};

SceneLayer* newLayer() { return Game667GateSence::create(); }

// Game 667, in the order of LevelSelectTable.
const LevelSelectTable kTable{
    "game667_bgmusic_gate.mp3",
    "game667_gatebg.png",
    keys::kFinishGateIdGame667,
    "btn_fallback.png",
    "btn_prev.png",
    "btn_next.png",
    "game667_gate_open.png",
    "game667_gate_close.png",
    84,  // levels
    28,   // a page
    4, 14, 24,  // grid: columns, x0, dx (%)
    0.7f,  // icon scale
    50, engine::Color3B(0, 0, 0),  // number: font size, black
    kBallX, int(sizeof kBallX / sizeof kBallX[0]),
    "ball_selected.png",
    nullptr,  // the quiz scene: none yet
    &Game667GateSence::curentPageNo,
    &Game667GateSence::changeBgMusic,
    newLayer,
};

}  // namespace

int Game667GateSence::curentPageNo = 1;
bool Game667GateSence::changeBgMusic = true;

Game667GateSence::Game667GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game667GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    Game667GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game667GateSence>();
}

Game667GateSence* Game667GateSence::create() { return createLayer<Game667GateSence>(); }
