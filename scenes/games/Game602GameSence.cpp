#include "scenes/games/Game602GameSence.h"

namespace {

using E = Element;

SceneLayer* newLayer() { return Game602GameSence::create(); }

// Game 602: a listening bar over the level's time, the song played once.
TileQuizTable makeTable() {
    TileQuizTable t;
    t.quiz.game = &GameCatalogue::game602;
    t.quiz.id = &Game602GameSence::id;
    t.quiz.createLayer = newLayer;
    t.quiz.starPrefix = "game602_anim_star_";
    t.quiz.moneySound = "game602_money.mp3";
    t.prefix = "game602";
    // Elements in the order they are added: picture, position (%), scale factor, z, how;
    // the level number and the points are labels between them (at 30 and 75, 84.2).
    t.background = E{"game602_gamebg.png", 50, 50, 1, -1};
    t.topBar = E{"game602_game_top_bg.png", 50, 81, 0.55f, 0, 0, 0.6f};
    t.levelPicture = E{"game602_point.png", 28, 84, 0.45f, 0, E::kAntiAlias};
    t.pointPicture = E{"game602_right.png", 73, 84, 0.45f, 0, E::kAntiAlias};
    t.backButton = E{"game602_btn_back.png", 20, 77, 0.55f};
    t.deleteHintButton = E{"game602_btn_delete.png", 50, 77, 0.55f, 0, E::kHidden};
    t.answerHintButton = E{"game602_btn_answer.png", 80, 77, 0.55f, 0, E::kHidden};
    t.girl = E{"game602_anim1.png", 50, 50, 0.75f, 0, E::kAntiAlias};
    t.belowTime = E{"game602_belowtime.png", 50, 23, 0.3f};
    t.progressBg = E{"game602_progessbg.png", 50, 18, 0.63f, 0, E::kAntiAlias};
    t.progress = E{"game602_progess.png", 50, 18, 0.63f, 0, E::kAntiAlias};
    t.stopButton = E{"game602_music_stop.png", 50, 10, 0.7f, 0, E::kAntiAlias};
    t.timed = true;
    t.askTimeKey = "game602_asktime_";
    t.progressScale = 0.63f;
    t.loopSong = false;
    t.tileTextKey = "game602_answer_";
    t.mainButton = "game602_btn_main.png";
    t.retryButton = "game602_btn_retry.png";
    t.nextButton = "game602_btn_start.png";
    t.authorKey = "game602_author_";  // size 60 at y 40, over the answer at y 32
    t.answerLineSize = 60;
    t.answerLineY = 32;
    t.failLineSize = 70;
    t.textAfterButtons = false;
    return t;
}
const TileQuizTable kTable = makeTable();

}  // namespace

int Game602GameSence::id = 1;

Game602GameSence::Game602GameSence() : TileQuizLayer(kTable) {}

engine::Scene* Game602GameSence::createScene(int level) {
    id = level;
    return createSceneWith<Game602GameSence>();
}

Game602GameSence* Game602GameSence::create() { return createLayer<Game602GameSence>(); }
