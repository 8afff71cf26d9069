// The names below are grouped by the screen that reads them, in the order the screen
// loads them.
#include "host/content/GameManifest.h"

#include <cstdio>

#include "core/GameCatalogue.h"
#include "core/SceneLayer.h"
#include "scenes/front/LoadingSence.h"

namespace host {

// Namespace-scope constants are private to their file by default; the extern declarations in the
// header give these external linkage. They are also the defaults of ManifestScope, so a default
// scope covers as many levels as the catalogue states for each game.
const int kLevels602 = GameCatalogue::game602.levels;
const int kLevels665 = GameCatalogue::game665.levels;
const int kLevels666 = GameCatalogue::game666.levels;
const int kLevels667 = GameCatalogue::game667.levels;

const char* const kStringsFile = "strings.plist";
// PackBuilder compares document names with this same constant, so the manifest entry and the rule
// that writes the file cannot differ in spelling.
const char* const kSettingsFile = "settings.plist";

// Joining is left to the scenes' own function instead of being formatted again here, so a change
// in how the game builds numbered names reaches the manifest by itself.
std::string seriesName(const std::string& prefix, int number, const std::string& suffix) {
    return SceneLayer::numberedName(prefix.c_str(), number, suffix.c_str());
}

namespace {

// Numbers run from 1 up to and including `count`: "game602_anim" with 3 gives game602_anim1.png to
// game602_anim3.png. A count of 0 adds nothing, so a scope can leave out a game's levels
// altogether.
void addSeries(std::vector<std::string>& out, const std::string& prefix, int count, const std::string& suffix) {
    for (int n = 1; n <= count; ++n) out.push_back(seriesName(prefix, n, suffix));
}

// A key has no suffix, so the level number ends it: "game602_asktime_" with 2 gives
// game602_asktime_1 and game602_asktime_2, both of the same kind.
void addKeys(std::vector<KeyRule>& out, const std::string& prefix, int count, KeyKind kind) {
    for (int n = 1; n <= count; ++n) out.push_back({seriesName(prefix, n, ""), kind});
}

// The pictures the loading scene preloads (its own list, in its order), and the other
// shared screens.
void frontScreens(Manifest& m) {
    // This assigns where the other groups append, and so do the sounds and keys below. It must
    // therefore run before them, or it would wipe out what they added.
    m.pictures = LoadingSence::pictureList();
    // Main menu entries loaded on first use.
    m.pictures.insert(m.pictures.end(), {"comment_showbtn.png", "del_account.png"});
    m.sounds = {"bgmusic_menu.mp3", "bgmusic_gate.mp3", "ef_btn.mp3", "ef_wrong.mp3"};
    m.keys = {
        {"loading", KeyKind::Text},
        // Consent dialogs.
        {"yszc_yyxy_title", KeyKind::Text},
        {"yszc_yyxy_content", KeyKind::Text},
        {"yszc_yyxy_dianjichakan", KeyKind::Text},
        {"yszc_title", KeyKind::Text},
        {"yszc_yyxy_ji", KeyKind::Text},
        {"yhxy_title", KeyKind::Text},
        {"second_yszc_yhxy_title", KeyKind::Text},
        {"second_yszc_yyxy_content", KeyKind::Text},
    };
}

// The four level selects.
void levelSelects(Manifest& m) {
    m.pictures.insert(m.pictures.end(), {"ball_selected2.png", "game665_btn_fallback.png", "game665_btn_prev.png",
                                         "game665_btn_next.png", "game666_btn_fallback.png", "game666_btn_prev.png",
                                         "game666_btn_next.png"});
    // Each game adds three pictures and one sound. The suffixes carry the leading underscore, so
    // the game names stay bare: "game665" gives game665_gatebg.png.
    for (const char* game : {"game602", "game665", "game666", "game667"}) {
        for (const char* suffix : {"_gatebg.png", "_gate_open.png", "_gate_close.png"})
            m.pictures.push_back(std::string(game) + suffix);
        m.sounds.push_back(std::string(game) + "_bgmusic_gate.mp3");
    }
}

// Games 602 and 667: the ten-tile quiz with hints, coins and the answer clip.
void tileGame(Manifest& m, const std::string& g, int levels, bool timed) {
    for (const char* name : {"_gamebg.png", "_game_top_bg.png", "_point.png", "_right.png", "_btn_back.png",
                             "_btn_delete.png", "_btn_answer.png"})
        m.pictures.push_back(g + name);
    addSeries(m.pictures, g + "_anim", 3, ".png");  // the dancing girl
    // Only a timed game has the countdown pictures: game 602 passes true and game 667 false, so no
    // game667_progess.png is listed.
    if (timed)
        for (const char* name : {"_belowtime.png", "_progessbg.png", "_progess.png"}) m.pictures.push_back(g + name);
    for (const char* name : {"_music_stop.png", "_answerbg.png"}) m.pictures.push_back(g + name);
    addSeries(m.pictures, g + "_handanim_", 2, ".png");
    // These point pictures exist for single numbers only (add 3, remove 1, remove 5), so they are
    // named one by one; addSeries would also list the numbers in between, such as
    // game602_point_rm2.png.
    m.pictures.push_back(seriesName(g + "_point_add", 3, ".png"));
    m.pictures.push_back(seriesName(g + "_point_rm", 1, ".png"));
    m.pictures.push_back(seriesName(g + "_point_rm", 5, ".png"));
    for (const char* name : {"_answer_right.png", "_answer_wrong.png", "_result_success.png", "_result_fail.png",
                             "_result_finish.png"})
        m.pictures.push_back(g + name);
    addSeries(m.pictures, g + "_anim_star_", 13, ".png");

    // The song and the answer clip of a level differ only in the suffix: level 7 of game 602 has
    // game602_7.mp3 and game602_7_a.mp3.
    addSeries(m.sounds, g + "_", levels, ".mp3");    // level songs
    addSeries(m.sounds, g + "_", levels, "_a.mp3");  // answer clips
    // The extension matters beyond the name: PackBuilder writes a .wav directly and sends any
    // other sound through the MP3 encoder.
    for (const char* name : {"_buttonclick.wav", "_wrong.mp3", "_money.mp3", "_answer_right.mp3",
                             "_answer_wrong.mp3", "_game_fail.mp3"})
        m.sounds.push_back(g + name);
}

// Games 665 and 666 share the top bar, the four answer buttons and the result panel.
void fourAnswerGame(Manifest& m, const std::string& g) {
    for (const char* name : {"_gamebg.png", "_game_top_bg.png", "_gate.png", "_back.png", "_progessbg.png",
                             "_progess.png", "_music_stop.png", "_answer_a.png", "_answer_b.png", "_answer_c.png",
                             "_answer_d.png", "_result_success.png", "_result_fail.png", "_result_finish.png",
                             "_btn_main.png", "_btn_retry.png", "_btn_start.png"})
        m.pictures.push_back(g + name);
    addSeries(m.pictures, g + "_anim_star_", 13, ".png");
    m.sounds.push_back(g + "_game_success.mp3");
    m.sounds.push_back(g + "_game_fail.mp3");
}

// The scope limits only the per-level sounds and keys. The pictures do not depend on it, so even a
// small scope lists the full set of them.
void quizGames(Manifest& m, const ManifestScope& scope) {
    tileGame(m, "game602", scope.levels602, true);
    // The result buttons of game 602 serve game 667 too.
    m.pictures.insert(m.pictures.end(), {"game602_btn_main.png", "game602_btn_retry.png", "game602_btn_start.png"});
    addKeys(m.keys, "game602_asktime_", scope.levels602, KeyKind::Seconds);
    addKeys(m.keys, "game602_answer_", scope.levels602, KeyKind::Text);
    addKeys(m.keys, "game602_author_", scope.levels602, KeyKind::Text);

    // Being untimed, this game has no Seconds keys; one text for each level is all it adds to the
    // table.
    tileGame(m, "game667", scope.levels667, false);
    addKeys(m.keys, "game667_music_", scope.levels667, KeyKind::Text);

    fourAnswerGame(m, "game665");
    m.pictures.push_back("game665_ask_textbg.png");
    addSeries(m.pictures, "game665_anim", 3, ".png");
    // Here the number follows the word directly (game665_music1.mp3), while this game's keys put
    // an underscore before it (game665_title_1).
    addSeries(m.sounds, "game665_music", scope.levels665, ".mp3");
    addKeys(m.keys, "game665_pausetime_", scope.levels665, KeyKind::Seconds);
    // The outer loop runs over the prefixes, so the questions of all levels come first, then all A
    // answers, and so on.
    for (const char* key : {"game665_question_", "game665_answera_", "game665_answerb_", "game665_answerc_",
                            "game665_answerd_", "game665_title_"})
        addKeys(m.keys, key, scope.levels665, KeyKind::Text);
    addKeys(m.keys, "game665_right_", scope.levels665, KeyKind::RightAnswer);

    fourAnswerGame(m, "game666");
    m.pictures.insert(m.pictures.end(), {"game666_music_start.png", "game666_answer_title.png"});
    addSeries(m.pictures, "game666_anim_girl_", 8, ".png");
    addSeries(m.sounds, "game666_ask_", scope.levels666, ".mp3");
    addKeys(m.keys, "game666_second_", scope.levels666, KeyKind::Seconds);
    addKeys(m.keys, "game666_name_", scope.levels666, KeyKind::Text);
}

// The feedback form and the account-deletion request.
void services(Manifest& m) {
    m.pictures.insert(m.pictures.end(),
                      {"comment_bg.png", "btn_fallback4.png", "comment_title.png", "comment_editbox_bg.png",
                       "comment_btn_commit.png", "comment_btn_cancel.png", "comment_btn_back.png",
                       "comment_dialog_bg.png", "del_account_bg.png", "del_account_title.png",
                       "del_account_btn_ok.png", "del_account_dialog_bg.png"});
    m.keys.push_back({"please_input", KeyKind::Text});
    m.keys.push_back({"del_acount_content", KeyKind::Text});  // spelled so by the game
}

}  // namespace

// frontScreens has to stay first because it sets the lists that the other three extend. Nothing
// removes duplicates, so a name belongs in one group only.
Manifest gameManifest(const ManifestScope& scope) {
    Manifest m;
    frontScreens(m);
    levelSelects(m);
    quizGames(m, scope);
    services(m);
    // The dictionary of the text utilities, and the deployment settings.
    m.documents = {"books.plist", kSettingsFile};
    return m;
}

// The full manifest is built on the first call, and the language makes that safe when several
// threads arrive together. Later calls return the same object, so callers may keep the reference.
const Manifest& gameManifest() {
    static const Manifest full = gameManifest(ManifestScope());
    return full;
}

}  // namespace host
