// The rows of the content pack. Sizes are chosen for the 480 x 800 design canvas and the
// scale each screen shows a picture at (noted per group), so pictures look sharp there.
#include "host/content/ContentTables.h"

namespace host {

const std::vector<PictureSpec>& pictureTable() {
    using L = Look;
    using S = Symbol;
    static const std::vector<PictureSpec> rows = {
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
    };
    return rows;
}

const std::vector<SoundSpec>& soundTable() {
    static const std::vector<SoundSpec> rows = {
        {"bgmusic_menu.mp3", SoundKind::Music, 0},
        {"bgmusic_gate.mp3", SoundKind::Music, 1},
        {"game602_bgmusic_gate.mp3", SoundKind::Music, 2},
        {"game665_bgmusic_gate.mp3", SoundKind::Music, 3},
        {"game666_bgmusic_gate.mp3", SoundKind::Music, 4},
        {"game667_bgmusic_gate.mp3", SoundKind::Music, 5},
        {"ef_btn.mp3", SoundKind::Click},
        {"ef_wrong.mp3", SoundKind::Buzz},
    };
    return rows;
}

const std::vector<TextEntry>& textTable() {
    static const std::vector<TextEntry> rows = {
        {"loading", "Loading..."},
    };
    return rows;
}

}  // namespace host
