#include "scenes/levels/Game602GateSence.h"

namespace {

const float kBallX[] = {41, 47, 53, 59};

SceneLayer* newLayer() { return Game602GateSence::create(); }

// Game 602, in the order of LevelSelectTable.
const LevelSelectTable kTable{
    "game602_bgmusic_gate.mp3",
    "game602_gatebg.png",
    keys::kFinishGateIdGame602,
    "btn_fallback.png",
    "btn_prev.png",
    "btn_next.png",
    "game602_gate_open.png",
    "game602_gate_close.png",
    140,  // levels
    35,   // a page
    5, 10, 20,  // grid: columns, x0, dx (%)
    0.7f,  // icon scale
    46, engine::Color3B(0, 0, 0),  // number: font size, black
    kBallX, int(sizeof kBallX / sizeof kBallX[0]),
    "ball_selected.png",
    nullptr,  // the quiz scene: none yet
    &Game602GateSence::curentPageNo,
    &Game602GateSence::changeBgMusic,
    newLayer,
};

}  // namespace

int Game602GateSence::curentPageNo = 1;
bool Game602GateSence::changeBgMusic = true;

Game602GateSence::Game602GateSence() : LevelSelectLayer(kTable) {}

engine::Scene* Game602GateSence::createScene(int page, bool changeBgMusic) {
    curentPageNo = page;
    Game602GateSence::changeBgMusic = changeBgMusic;
    return createSceneWith<Game602GateSence>();
}

Game602GateSence* Game602GateSence::create() { return createLayer<Game602GateSence>(); }
