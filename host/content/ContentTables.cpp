// The rows of the content pack, by file name and key; planContent picks the rows a
// manifest names. Sizes are chosen for the 480 x 800 design canvas and the scale each
// screen shows a picture at (noted per group), so pictures look sharp there.
#include "host/content/ContentTables.h"

#include <cstdlib>
#include <map>

#include "host/content/Catalogue.h"

namespace host {
namespace {

using L = Look;
using S = Symbol;

// Half as bright.
uint32_t darker(uint32_t hex) { return (hex >> 1) & 0x7F7F7F; }

// The colours of each quiz game: main and accent.
struct Theme {
    const char* game;
    uint32_t colour, accent;
    uint32_t bgTop, bgBottom;
};
const Theme kThemes[] = {
    {"game602", 0xFFA726, 0xE65100, 0x4A1A00, 0xF7971E},
    {"game665", 0x42A5F5, 0x0D47A1, 0x0B1D51, 0x2E86DE},
    {"game666", 0xEC407A, 0x880E4F, 0x3D0A2C, 0xC2185B},
    {"game667", 0x66BB6A, 0x1B5E20, 0x0B3D2E, 0x43A047},
};

void fixedPictures(std::vector<PictureSpec>& rows) {
    rows.insert(rows.end(), {
        // Shared pictures preloaded by the loading scene, in its order.
        // Round buttons are shown at scale 1 (about 80 px on the design canvas).
        {"btn_exit.png", 80, 80, L::RoundIcon, 0xE53935, 0x8E0000, "", S::Cross},
        {"btn_fallback.png", 80, 80, L::RoundIcon, 0xFB8C00, 0xB34700, "", S::BackArrow},
        {"btn_main.png", 90, 90, L::RoundIcon, 0x43A047, 0x1B5E20, "", S::Home},
        {"btn_next.png", 80, 80, L::RoundIcon, 0x1E88E5, 0x0D47A1, "", S::Next},
        {"btn_prev.png", 80, 80, L::RoundIcon, 0x1E88E5, 0x0D47A1, "", S::Prev},
        {"btn_retry.png", 90, 90, L::RoundIcon, 0x8E24AA, 0x4A148C, "", S::Retry},
        {"btn_sound_close.png", 80, 80, L::RoundIcon, 0x9E9E9E, 0x424242, "", S::SpeakerOff},
        {"btn_sound_open.png", 80, 80, L::RoundIcon, 0x00ACC1, 0x006064, "", S::SpeakerOn},
        // The start button is shown at uniform 0.8.
        {"btn_start.png", 260, 100, L::Pill, 0x43A047, 0x1B5E20, "PLAY"},
        {"btn_start1.png", 260, 100, L::Pill, 0x66BB6A, 0x2E7D32, "START"},
        // Page balls are shown at 0.3 (about 18 px).
        {"ball.png", 60, 60, L::Ball, 0xECEFF1, 0x78909C},
        {"ball_selected.png", 60, 60, L::Ball, 0xFFE082, 0xFF8F00},
        {"game_bushu.png", 200, 80, L::Plate, 0x5C6BC0, 0x283593, "STEPS"},
        {"game_gate.png", 200, 80, L::Plate, 0x5C6BC0, 0x283593, "LEVEL"},
        {"game_jilu.png", 200, 80, L::Plate, 0x5C6BC0, 0x283593, "RECORD"},
        {"game_time.png", 80, 80, L::Clock, 0xFFFFFF, 0x37474F},
        {"game_star.png", 80, 80, L::Star, 0xFFD54F, 0xFF8F00},
        {"game_top.png", 480, 120, L::Plate, 0x3949AB, 0x1A237E},
        {"game_top_small.png", 240, 80, L::Plate, 0x3949AB, 0x1A237E},
        // Full-screen backgrounds are shown at scale 1.
        {"gatebg.png", 480, 800, L::Backdrop, 0x16324F, 0x2A9D8F},
        {"menubg.png", 480, 800, L::Backdrop, 0x1A1446, 0x8E2DE2},
        {"progess.png", 500, 40, L::Bar, 0xB2FF59, 0x2E7D32},
        {"progessbg.png", 500, 40, L::BarTrack, 0x263238, 0x90A4AE},
        {"resultbg.png", 480, 800, L::Dim, 55, 0},
        {"resultbg_fail.png", 400, 320, L::Panel, 0xEF5350, 0xB71C1C, "TRY AGAIN"},
        {"resultbg_finish.png", 400, 320, L::Panel, 0xAB47BC, 0x6A1B9A, "ALL DONE!"},
        {"resultbg_success.png", 400, 320, L::Panel, 0x66BB6A, 0x2E7D32, "WELL DONE!"},
        // Shown at 0.6 and turning (about 300 px).
        {"sunshine.png", 500, 500, L::Sunshine, 0xFFF59D, 0xFFB300},
        // Consent dialogs: the panel is stretched (0.75 x 0.4 and 0.75 x 0.25), buttons at 0.5.
        {"yszc_bg.png", 480, 800, L::Panel, 0xFFFFFF, 0xE3E8EC},
        {"yszc_btn_cancel.png", 220, 80, L::Pill, 0xBDBDBD, 0x616161, "Decline"},
        {"yszc_btn_ok.png", 220, 80, L::Pill, 0x66BB6A, 0x2E7D32, "Agree"},
        // Menu entry buttons are shown at 0.3 (about 45 px): symbols, not words.
        {"yszc_showbtn1.png", 150, 150, L::RoundIcon, 0x7E57C2, 0x4527A0, "", S::Shield},
        {"yszc_showbtn2.png", 150, 150, L::RoundIcon, 0x26A69A, 0x00695C, "", S::Document},
        {"yszc_blackbg.png", 480, 800, L::Dim, 60, 0},
        {"yszc_btn_back.png", 80, 80, L::RoundIcon, 0x78909C, 0x37474F, "", S::BackArrow},
        {"yszc_btn_second_exit.png", 220, 80, L::Pill, 0xEF5350, 0xB71C1C, "Exit"},
        {"yszc_btn_second_ok.png", 220, 80, L::Pill, 0x66BB6A, 0x2E7D32, "Agree"},
        // Numbered series.
        {"bigboom_1.png", 300, 300, L::Boom, 0xFFEB3B, 0xFF5722, "", S::None, 1},
        {"bigboom_2.png", 300, 300, L::Boom, 0xFFEB3B, 0xFF5722, "", S::None, 2},
        {"bigboom_3.png", 300, 300, L::Boom, 0xFFEB3B, 0xFF5722, "", S::None, 3},
        {"fog_1.png", 400, 400, L::Fog, 0xFFFFFF, 0xB3E5FC, "", S::None, 1},
        {"fog_2.png", 400, 400, L::Fog, 0xFFFFFF, 0xB3E5FC, "", S::None, 2},
        {"fog_3.png", 400, 400, L::Fog, 0xFFFFFF, 0xB3E5FC, "", S::None, 3},
        {"fog_4.png", 400, 400, L::Fog, 0xFFFFFF, 0xB3E5FC, "", S::None, 4},
        // Fireworks play at 0.8, one frame every 0.2 s.
        {"firework1.png", 200, 200, L::Firework, 0xFFD54F, 0xFF4081, "", S::None, 1},
        {"firework2.png", 200, 200, L::Firework, 0xFFD54F, 0xFF4081, "", S::None, 2},
        {"firework3.png", 200, 200, L::Firework, 0xFFD54F, 0xFF4081, "", S::None, 3},
        {"firework4.png", 200, 200, L::Firework, 0xFFD54F, 0xFF4081, "", S::None, 4},
        {"firework5.png", 200, 200, L::Firework, 0xFFD54F, 0xFF4081, "", S::None, 5},
        {"firework6.png", 200, 200, L::Firework, 0xFFD54F, 0xFF4081, "", S::None, 6},
        // Title pictures at 0.7, side by side, reading TUNE LO RE.
        {"title_1.png", 140, 140, L::TitleBadge, 0xFF7043, 0xBF360C, "TUNE"},
        {"title_2.png", 140, 140, L::TitleBadge, 0x29B6F6, 0x01579B, "LO"},
        {"title_3.png", 140, 140, L::TitleBadge, 0x9CCC65, 0x33691E, "RE"},
        // Game-selection cards, shown at 0.9 in a list 500 units high.
        {"gatebg_1.png", 300, 440, L::GameCard, 0xFFA726, 0xE65100, "Name the\nSong", S::Note, 0, "140 levels"},
        {"gatebg_2.png", 300, 440, L::GameCard, 0x42A5F5, 0x0D47A1, "Song\nQuiz", S::Note, 0, "105 levels"},
        {"gatebg_3.png", 300, 440, L::GameCard, 0xEC407A, 0x880E4F, "Pick the\nName", S::Note, 0, "210 levels"},
        {"gatebg_4.png", 300, 440, L::GameCard, 0x66BB6A, 0x1B5E20, "Guess\nIt", S::Note, 0, "84 levels"},

        // Main-menu entries loaded on first use (shown at 0.3).
        {"comment_showbtn.png", 150, 150, L::RoundIcon, 0xFFA000, 0xE65100, "", S::Bubble},
        {"del_account.png", 150, 150, L::RoundIcon, 0xE53935, 0x8E0000, "", S::Person},

        // Level selects: backgrounds, their own buttons, level tiles (602 and 667 at 0.7,
        // 665 at 0.8, 666 at 0.35: all about 77 px on a grid of 96 x 80), page ball of 665.
        {"game602_gatebg.png", 480, 800, L::Backdrop, 0x7B2F00, 0xF7971E},
        {"game665_gatebg.png", 480, 800, L::Backdrop, 0x0B1D51, 0x2E86DE},
        {"game666_gatebg.png", 480, 800, L::Backdrop, 0x3D0A2C, 0xC2185B},
        {"game667_gatebg.png", 480, 800, L::Backdrop, 0x0B3D2E, 0x43A047},
        {"game665_btn_fallback.png", 80, 80, L::RoundIcon, 0x42A5F5, 0x0D47A1, "", S::BackArrow},
        {"game665_btn_prev.png", 80, 80, L::RoundIcon, 0x29B6F6, 0x01579B, "", S::Prev},
        {"game665_btn_next.png", 80, 80, L::RoundIcon, 0x29B6F6, 0x01579B, "", S::Next},
        {"game666_btn_fallback.png", 80, 80, L::RoundIcon, 0xEC407A, 0x880E4F, "", S::BackArrow},
        {"game666_btn_prev.png", 80, 80, L::RoundIcon, 0xF06292, 0xAD1457, "", S::Prev},
        {"game666_btn_next.png", 80, 80, L::RoundIcon, 0xF06292, 0xAD1457, "", S::Next},
        {"game602_gate_open.png", 110, 110, L::LevelOpen, 0xFFF3C4, 0xF7B733},
        {"game602_gate_close.png", 110, 110, L::LevelClosed, 0xB0BEC5, 0x546E7A},
        {"game665_gate_open.png", 96, 96, L::LevelOpen, 0x4F8FEA, 0x1646A0},
        {"game665_gate_close.png", 96, 96, L::LevelClosed, 0x78909C, 0x37474F},
        {"game666_gate_open.png", 220, 220, L::LevelOpen, 0xF06292, 0xAD1457},
        {"game666_gate_close.png", 220, 220, L::LevelClosed, 0x90A4AE, 0x455A64},
        {"game667_gate_open.png", 110, 110, L::LevelOpen, 0xDDFBD2, 0x7ED957},
        {"game667_gate_close.png", 110, 110, L::LevelClosed, 0xB0BEC5, 0x546E7A},
        {"ball_selected2.png", 60, 60, L::Ball, 0x80DEEA, 0x00838F},
    });
}

// The quiz scenes' pictures of one game.
void quizPictures(std::vector<PictureSpec>& rows, const Theme& t) {
    const std::string g = t.game;
    auto add = [&rows](PictureSpec p) { rows.push_back(std::move(p)); };
    add({g + "_gamebg.png", 480, 800, L::Backdrop, t.bgTop, t.bgBottom});
    // Top bars: 602 and 667 show theirs at 0.55 x 0.6, 665 and 666 at 0.55 x 0.4.
    add({g + "_game_top_bg.png", 800, 190, L::Plate, 0x263238, 0x101820});
    // Stars of a right answer at 0.15 (30 px), 13 frames.
    for (int f = 1; f <= 13; ++f)
        add({seriesName(g + "_anim_star_", f, ".png"), 200, 200, L::Sparkle, 0xFFF59D, t.colour, "", S::None, f});
    // Buttons of the result panel at scale 1.
    add({g + "_btn_main.png", 90, 90, L::RoundIcon, 0x43A047, 0x1B5E20, "", S::Home});
    add({g + "_btn_retry.png", 90, 90, L::RoundIcon, 0x8E24AA, 0x4A148C, "", S::Retry});
    add({g + "_btn_start.png", 90, 90, L::RoundIcon, 0x1E88E5, 0x0D47A1, "", S::Next});
    // Progress bars at 0.63 (602, 665) or 0.75 (666).
    add({g + "_progessbg.png", 600, 50, L::BarTrack, 0x263238, 0x90A4AE});
    add({g + "_progess.png", 600, 50, L::Bar, 0xB2FF59, 0x2E7D32});

    if (g == "game602" || g == "game667") {
        // Badges beside the level number and the points, at 0.45: the number is written
        // over their right part.
        add({g + "_point.png", 220, 80, L::Plate, t.colour, t.accent, "", S::Note});
        add({g + "_right.png", 220, 80, L::Plate, 0xFFB300, 0xB26A00, "", S::Coin});
        // Top-bar buttons at 0.55.
        add({g + "_btn_back.png", 100, 100, L::RoundIcon, 0xFB8C00, 0xB34700, "", S::BackArrow});
        add({g + "_btn_delete.png", 220, 100, L::Pill, 0xEF5350, 0xB71C1C, "-1", S::Eraser});
        add({g + "_btn_answer.png", 220, 100, L::Pill, 0xFFB300, 0xB26A00, "-5", S::Bulb});
        // The dancing girl, 3 frames, at 0.75.
        for (int f = 1; f <= 3; ++f)
            add({seriesName(g + "_anim", f, ".png"), 400, 400, L::Dancer, t.colour, t.accent, "", S::None, f, "3"});
        add({g + "_belowtime.png", 600, 100, L::Plate, 0x3949AB, 0x1A237E, "LISTEN..."});
        // Stop buttons: 602 at 0.7, 667 at 0.8.
        add({g + "_music_stop.png", 300, 110, L::Pill, 0xE53935, 0x8E0000, "STOP", S::Stop});
        // Answer tiles at 0.6 (216 x 69 px); the title is written on them in white.
        add({g + "_answerbg.png", 360, 115, L::Plate, t.accent, darker(t.accent)});
        // The pointing hand at 0.5, two frames.
        for (int f = 1; f <= 2; ++f)
            add({seriesName(g + "_handanim_", f, ".png"), 140, 140, L::Hand, 0xFFEB3B, 0xD84315, "", S::None, f});
        // Flying points at 0.25.
        add({seriesName(g + "_point_add", 3, ".png"), 200, 100, L::CoinBadge, 0x76FF03, 0x1B5E20, "+3"});
        add({seriesName(g + "_point_rm", 1, ".png"), 200, 100, L::CoinBadge, 0xFF5252, 0x6A0000, "-1"});
        add({seriesName(g + "_point_rm", 5, ".png"), 200, 100, L::CoinBadge, 0xFF5252, 0x6A0000, "-5"});
        // Marks at 0.4 over the tapped tile and on the panel.
        add({g + "_answer_right.png", 250, 250, L::Mark, 0x66BB6A, 0x1B5E20, "", S::Check});
        add({g + "_answer_wrong.png", 250, 250, L::Mark, 0xEF5350, 0xB71C1C, "", S::Cross});
        // Result panels at 0.8 (400 x 320 px); the game writes the song over the body.
        add({g + "_result_success.png", 500, 400, L::ResultPanel, 0x66BB6A, 0x2E7D32, "CORRECT!"});
        add({g + "_result_fail.png", 500, 400, L::ResultPanel, 0xEF5350, 0xB71C1C, "NOT THIS ONE"});
        add({g + "_result_finish.png", 500, 400, L::ResultPanel, 0xAB47BC, 0x6A1B9A, "ALL DONE!"});
        return;
    }
    // Games 665 and 666: level plate and back button in the top bar at 0.6.
    add({g + "_gate.png", 160, 90, L::Plate, t.accent, darker(t.accent)});
    add({g + "_back.png", 100, 100, L::RoundIcon, t.colour, t.accent, "", S::BackArrow});
    // Answer buttons at scale 1; the answer is written right of the letter.
    const char* letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        add({g + "_answer_" + std::string(1, char('a' + i)) + ".png", 420, 76, L::AnswerButton, t.colour, t.accent,
             letters[i]});
    // Result panels at scale 1, no text of the game over them.
    const int panelH = g == "game665" ? 260 : 280;
    add({g + "_result_success.png", 400, panelH, L::ResultPanel, 0x66BB6A, 0x2E7D32, "CORRECT!", S::None, 0,
         "Well done!"});
    add({g + "_result_fail.png", 400, panelH, L::ResultPanel, 0xEF5350, 0xB71C1C, "WRONG", S::None, 0,
         "Try it again!"});
    add({g + "_result_finish.png", 400, panelH, L::ResultPanel, 0xAB47BC, 0x6A1B9A, "ALL DONE!", S::None, 0,
         "Every level finished!"});
    if (g == "game665") {
        // Question box at 0.79 x 0.6: the title and the question are written on it.
        add({"game665_ask_textbg.png", 560, 500, L::TextBox, 0xFFF8E1, 0xFFB300});
        // The turning record while the clip plays, at 0.8.
        for (int f = 1; f <= 3; ++f)
            add({seriesName("game665_anim", f, ".png"), 200, 200, L::Vinyl, t.colour, 0xFFD54F, "", S::None, f});
        add({"game665_music_stop.png", 260, 90, L::Pill, 0xE53935, 0x8E0000, "STOP", S::Stop});
    } else {
        // Play and stop at 0.85; the girl, 8 frames, at scale 1.
        add({"game666_music_start.png", 150, 150, L::RoundIcon, 0x43A047, 0x1B5E20, "", S::Play});
        add({"game666_music_stop.png", 150, 150, L::RoundIcon, 0xE53935, 0x8E0000, "", S::Stop});
        for (int f = 1; f <= 8; ++f)
            add({seriesName("game666_anim_girl_", f, ".png"), 220, 220, L::Dancer, t.colour, t.accent, "", S::None,
                 f, "8"});
        add({"game666_answer_title.png", 360, 70, L::Plate, 0x7E57C2, 0x4527A0, "WHO IS SINGING?"});
    }
}

// The feedback form and the account-deletion request.
void servicePictures(std::vector<PictureSpec>& rows) {
    rows.insert(rows.end(), {
        {"comment_bg.png", 480, 800, L::Backdrop, 0x1D2B64, 0x6A82FB},
        {"del_account_bg.png", 480, 800, L::Backdrop, 0x3A1C1C, 0xB24592},
        {"btn_fallback4.png", 80, 80, L::RoundIcon, 0xFB8C00, 0xB34700, "", S::BackArrow},
        // Titles at 0.5.
        {"comment_title.png", 480, 120, L::Plate, 0xFFA000, 0xE65100, "FEEDBACK"},
        {"del_account_title.png", 480, 120, L::Plate, 0xE53935, 0x8E0000, "DELETE ACCOUNT"},
        // The edit box background is stretched to 528 x 228 (nine-slice).
        {"comment_editbox_bg.png", 120, 120, L::TextBox, 0xFFFFFF, 0x90A4AE},
        // Buttons at 0.75.
        {"comment_btn_commit.png", 220, 80, L::Pill, 0x66BB6A, 0x2E7D32, "Send"},
        {"comment_btn_cancel.png", 220, 80, L::Pill, 0xBDBDBD, 0x616161, "Cancel"},
        {"comment_btn_back.png", 220, 80, L::Pill, 0x42A5F5, 0x0D47A1, "Back"},
        {"del_account_btn_ok.png", 220, 80, L::Pill, 0xEF5350, 0xB71C1C, "Delete"},
        // Dialog panels at 0.9, their back button on the lower part.
        {"comment_dialog_bg.png", 360, 300, L::TextBox, 0xFFFFFF, 0x42A5F5, "Thank you!",
         S::None, 0, "Your message is on its way."},
        {"del_account_dialog_bg.png", 360, 300, L::TextBox, 0xFFFFFF, 0xE53935, "Request sent",
         S::None, 0, "We will delete your account."},
    });
}

std::map<std::string, PictureSpec> allPictures() {
    std::vector<PictureSpec> rows;
    fixedPictures(rows);
    for (const Theme& t : kThemes) quizPictures(rows, t);
    servicePictures(rows);
    std::map<std::string, PictureSpec> byName;
    for (PictureSpec& p : rows) byName.emplace(p.file, std::move(p));
    return byName;
}

// The number n when `name` is prefix + n + suffix with n from 1 to `count`, else 0.
int numbered(const std::string& name, const std::string& prefix, const std::string& suffix, int count) {
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits[0] == '0' || digits.size() > 4) return 0;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return 0;
    const int n = std::atoi(digits.c_str());
    return n <= count ? n : 0;
}

// Song clips are 48 kbit/s: clear speech and a light tune, in a pack of about a thousand
// files.
constexpr int kClipKbps = 48;

SoundSpec clipSpec(const std::string& file, std::string speech, double seconds, double speakBy, uint32_t seed,
                   bool loops = false) {
    SoundSpec s{file, SoundKind::Clip};
    s.speech = std::move(speech);
    s.seconds = seconds;
    s.speakBy = speakBy;
    s.seed = seed;
    s.loops = loops;
    s.kbps = kClipKbps;
    return s;
}

bool soundFor(const std::string& file, SoundSpec* out) {
    static const std::map<std::string, SoundSpec> fixed = [] {
        std::map<std::string, SoundSpec> m;
        const std::pair<const char*, int> musics[] = {
            {"bgmusic_menu.mp3", 0},         {"bgmusic_gate.mp3", 1},         {"game602_bgmusic_gate.mp3", 2},
            {"game665_bgmusic_gate.mp3", 3}, {"game666_bgmusic_gate.mp3", 4}, {"game667_bgmusic_gate.mp3", 5},
        };
        for (const auto& [name, tune] : musics) m[name] = SoundSpec{name, SoundKind::Music, tune};
        m["ef_btn.mp3"] = SoundSpec{"ef_btn.mp3", SoundKind::Click};
        m["ef_wrong.mp3"] = SoundSpec{"ef_wrong.mp3", SoundKind::Buzz};
        const std::pair<const char*, SoundKind> effects[] = {
            {"_buttonclick.wav", SoundKind::Click}, {"_wrong.mp3", SoundKind::Buzz},
            {"_money.mp3", SoundKind::Coin},        {"_answer_right.mp3", SoundKind::Ding},
            {"_answer_wrong.mp3", SoundKind::Thud}, {"_game_fail.mp3", SoundKind::Sad},
            {"_game_success.mp3", SoundKind::Fanfare},
        };
        for (const Theme& t : kThemes)
            for (const auto& [suffix, kind] : effects) {
                const std::string name = std::string(t.game) + suffix;
                m[name] = SoundSpec{name, kind};
            }
        return m;
    }();
    const auto it = fixed.find(file);
    if (it != fixed.end()) {
        *out = it->second;
        return true;
    }
    int n = 0;
    if ((n = numbered(file, "game602_", "_a.mp3", kLevels602))) {
        *out = clipSpec(file, speech602Answer(n), 7, 6.5, 602000u + uint32_t(n));  // the song's own tune
    } else if ((n = numbered(file, "game602_", ".mp3", kLevels602))) {
        const int t = listenSeconds602(n);
        *out = clipSpec(file, speech602(n), t + 2, t, 602000u + uint32_t(n));
    } else if ((n = numbered(file, "game667_", "_a.mp3", kLevels667))) {
        *out = clipSpec(file, speech667Answer(n), 6, 5.5, 667000u + uint32_t(n));
    } else if ((n = numbered(file, "game667_", ".mp3", kLevels667))) {
        *out = clipSpec(file, speech667(n), 6, 5, 667000u + uint32_t(n), true);  // loops until stopped
    } else if ((n = numbered(file, "game665_music", ".mp3", kLevels665))) {
        // Paused when the listening time is up; the rest plays on after a right answer.
        const int t = listenSeconds665(n);
        *out = clipSpec(file, speech665(n), t + 8, t, 665000u + uint32_t(n));
    } else if ((n = numbered(file, "game666_ask_", ".mp3", kLevels666))) {
        const int t = listenSeconds666(n);
        *out = clipSpec(file, speech666(n), t + 1, t, 666000u + uint32_t(n));
    } else {
        return false;
    }
    return true;
}

TextEntry text(const std::string& key, std::string value) { return TextEntry{key, std::move(value)}; }
TextEntry number(const std::string& key, int value) { return TextEntry{key, "", true, value}; }

bool textFor(const std::string& key, TextEntry* out) {
    static const std::map<std::string, std::string> fixed = {
        {"loading", "Loading..."},
        {"yszc_yyxy_title", "Privacy and Terms"},
        {"yszc_yyxy_content",
         "Welcome to Tunelore! Please read our Privacy Policy and Terms of Use: what the game keeps on this "
         "phone and what it sends only when you write to us. Tap Agree to accept them."},
        {"yszc_yyxy_dianjichakan", "Read our"},
        {"yszc_title", "Privacy"},
        {"yszc_yyxy_ji", "and"},
        {"yhxy_title", "Terms"},
        {"second_yszc_yhxy_title", "Are you sure?"},
        {"second_yszc_yyxy_content",
         "Tunelore can only run once you agree to the Privacy Policy and the Terms of Use. Agree to play, or exit."},
        {"please_input", "Tell us what you think..."},
        {"del_acount_content",
         "Tap Delete to ask us to delete your account. We will remove everything our server keeps about you. "
         "Your levels and coins on this phone stay until you remove the game."},
    };
    const auto it = fixed.find(key);
    if (it != fixed.end()) {
        *out = text(key, it->second);
        return true;
    }
    int n = 0;
    if ((n = numbered(key, "game602_asktime_", "", kLevels602))) *out = number(key, listenSeconds602(n));
    else if ((n = numbered(key, "game602_answer_", "", kLevels602))) *out = text(key, title602(n));
    else if ((n = numbered(key, "game602_author_", "", kLevels602))) *out = text(key, author602(n));
    else if ((n = numbered(key, "game667_music_", "", kLevels667))) *out = text(key, title667(n));
    else if ((n = numbered(key, "game666_second_", "", kLevels666))) *out = number(key, listenSeconds666(n));
    else if ((n = numbered(key, "game666_name_", "", kLevels666))) *out = text(key, name666(n));
    else if ((n = numbered(key, "game665_pausetime_", "", kLevels665))) *out = number(key, listenSeconds665(n));
    else if ((n = numbered(key, "game665_right_", "", kLevels665))) *out = number(key, question665(n).right);
    else if ((n = numbered(key, "game665_question_", "", kLevels665))) *out = text(key, question665(n).question);
    else if ((n = numbered(key, "game665_title_", "", kLevels665))) *out = text(key, question665(n).title);
    else {
        for (int i = 0; i < 4; ++i) {
            const std::string prefix = std::string("game665_answer") + char('a' + i) + "_";
            if ((n = numbered(key, prefix, "", kLevels665))) {
                *out = text(key, question665(n).answers[i]);
                return true;
            }
        }
        return false;
    }
    return true;
}

}  // namespace

ContentPlan planContent(const Manifest& manifest) {
    static const std::map<std::string, PictureSpec> pictures = allPictures();
    ContentPlan plan;
    for (const std::string& name : manifest.pictures) {
        const auto it = pictures.find(name);
        if (it == pictures.end()) plan.missing.push_back(name);
        else plan.pictures.push_back(it->second);
    }
    for (const std::string& name : manifest.sounds) {
        SoundSpec s;
        if (soundFor(name, &s)) plan.sounds.push_back(std::move(s));
        else plan.missing.push_back(name);
    }
    for (const KeyRule& rule : manifest.keys) {
        TextEntry e;
        if (textFor(rule.key, &e)) plan.texts.push_back(std::move(e));
        else plan.missing.push_back(rule.key);
    }
    return plan;
}

namespace {
const ContentPlan& gamePlan() {
    static const ContentPlan plan = planContent(gameManifest());
    return plan;
}
}  // namespace

const std::vector<PictureSpec>& pictureTable() { return gamePlan().pictures; }
const std::vector<SoundSpec>& soundTable() { return gamePlan().sounds; }
const std::vector<TextEntry>& textTable() { return gamePlan().texts; }

}  // namespace host
