#pragma once
// The three tables the content pack is generated from: pictures, sounds and text entries.
// Later work adds rows here; the painters and the synthesizer read only these fields.
// Plain constant data, any thread.
#include <cstdint>
#include <vector>

namespace host {

// How a picture is drawn (see PicturePainter.cpp for each look).
enum class Look {
    Backdrop,     // full-screen vertical gradient with soft lights: colour top, accent bottom
    Dim,          // flat black at alpha `colour` percent (dialog backdrops)
    Panel,        // rounded panel, `text` as its title
    Pill,         // pill-shaped button carrying `text`
    RoundIcon,    // round button carrying `symbol`
    Plate,        // rounded plate carrying `text` (may be empty)
    Bar,          // progress bar fill
    BarTrack,     // progress bar track
    Ball,         // page ball
    Sunshine,     // rayed disc
    Firework,     // burst, `frame` 1..6 growing
    Boom,         // big explosion, `frame` 1..3
    Fog,          // soft cloud, `frame` 1..4
    TitleBadge,   // round badge with big letters `text`
    LevelOpen,    // level tile the game writes its number on
    LevelClosed,  // locked level tile (padlock)
    GameCard,     // game-selection card: `text` the game's name, `caption` below it
    Star,         // five-pointed star
    Clock,        // clock face
};

enum class Symbol { None, Cross, BackArrow, Prev, Next, Home, Retry, SpeakerOn, SpeakerOff, Bubble, Person, Shield,
                    Document, Padlock, Note };

struct PictureSpec {
    const char* file;
    int width, height;
    Look look;
    uint32_t colour;  // 0xRRGGBB main colour (Dim: alpha percent)
    uint32_t accent;  // 0xRRGGBB second colour
    const char* text = "";
    Symbol symbol = Symbol::None;
    int frame = 0;
    const char* caption = "";
};

enum class SoundKind { Music, Click, Buzz };

struct SoundSpec {
    const char* file;
    SoundKind kind;
    int tune = 0;  // Music: row of the tune table in SoundSynth.cpp
};

struct TextEntry {
    const char* key;
    const char* value;
};

const std::vector<PictureSpec>& pictureTable();
const std::vector<SoundSpec>& soundTable();
const std::vector<TextEntry>& textTable();

}  // namespace host
