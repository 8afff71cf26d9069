#include "scenes/games/Game667GameSence.h"

namespace {

using E = Element;

SceneLayer* newLayer() { return Game667GameSence::create(); }

// Game 667: no time limit (the song loops until the stop button), its own answers, one
// text line on the result panel, the result buttons of game 602.
TileQuizTable makeTable() {
    TileQuizTable t;
    t.quiz.game = &GameCatalogue::game667;
    t.quiz.id = &Game667GameSence::id;
    t.quiz.createLayer = newLayer;
    t.quiz.starPrefix = "game667_anim_star_";
    t.quiz.moneySound = "game667_money.mp3";
    t.prefix = "game667";
    // Elements in the order they are added: picture, position (%), scale factor, z, how;
    // the level number and the points are labels between them (at 30 and 75, 84.2).
    t.background = E{"game667_gamebg.png", 50, 50, 1, -1};
    t.topBar = E{"game667_game_top_bg.png", 50, 81, 0.55f, 0, 0, 0.6f};
    t.levelPicture = E{"game667_point.png", 28, 84, 0.45f, 0, E::kAntiAlias};
    t.pointPicture = E{"game667_right.png", 73, 84, 0.45f, 0, E::kAntiAlias};
    t.backButton = E{"game667_btn_back.png", 20, 77, 0.55f};
    t.deleteHintButton = E{"game667_btn_delete.png", 50, 77, 0.55f, 0, E::kHidden};
    t.answerHintButton = E{"game667_btn_answer.png", 80, 77, 0.55f, 0, E::kHidden};
    t.girl = E{"game667_anim1.png", 50, 45, 0.75f, 0, E::kAntiAlias};
    t.stopButton = E{"game667_music_stop.png", 50, 15, 0.8f, 0, E::kAntiAlias};
    t.timed = false;
    t.loopSong = true;
    t.tileTextKey = "game667_music_";
    t.mainButton = "game602_btn_main.png";
    t.retryButton = "game602_btn_retry.png";
    t.nextButton = "game602_btn_start.png";
    t.authorKey = nullptr;
    t.answerLineSize = 60;
    t.answerLineY = 35;
    t.failLineSize = 60;
    t.textAfterButtons = true;
    return t;
}
const TileQuizTable kTable = makeTable();

}  // namespace

int Game667GameSence::id = 1;

Game667GameSence::Game667GameSence() : TileQuizLayer(kTable) {}

engine::Scene* Game667GameSence::createScene(int level) {
    id = level;
    return createSceneWith<Game667GameSence>();
}

Game667GameSence* Game667GameSence::create() { return createLayer<Game667GameSence>(); }
