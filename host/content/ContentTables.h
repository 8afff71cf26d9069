#pragma once
// The rows the content pack is generated from: pictures, sounds and text entries. Which
// files and keys there are comes from the game manifest; this layer says how each is
// made (a picture's look, size and colours, a sound's kind or spoken words, a text's
// value, the per-level ones from the song catalogue). The painters, the synthesizers and
// the pack builder read only these fields. Rows are built on first use and are then
// constant; any thread may read them.
#include <cstdint>
#include <string>
#include <vector>

#include "host/content/GameManifest.h"

namespace host {

// How a picture is drawn (see PicturePainter.cpp for each look).
enum class Look {
    Backdrop,      // full-screen vertical gradient with soft lights: colour top, accent bottom
    Dim,           // flat black at alpha `colour` percent (dialog backdrops)
    Panel,         // rounded panel, `text` as its title, `caption` as a line under it
    Pill,          // pill-shaped button carrying `text`
    RoundIcon,     // round button carrying `symbol`
    Plate,         // rounded plate carrying `text` (may be empty)
    Bar,           // progress bar fill
    BarTrack,      // progress bar track
    Ball,          // page ball
    Sunshine,      // rayed disc
    Firework,      // burst, `frame` 1..6 growing
    Boom,          // big explosion, `frame` 1..3
    Fog,           // soft cloud, `frame` 1..4
    TitleBadge,    // round badge with big letters `text`
    LevelOpen,     // level tile the game writes its number on
    LevelClosed,   // locked level tile (padlock)
    GameCard,      // game-selection card: `text` the game's name, `caption` below it
    Star,          // five-pointed star
    Clock,         // clock face
    Coin,          // gold coin
    CoinBadge,     // coin with `text` ("+3", "-1") beside it: a flying point picture
    Mark,          // big round verdict mark carrying `symbol` (Check or Cross)
    Sparkle,       // four-pointed star burst, `frame` 1..13 growing then fading
    Hand,          // pointer aimed up and left, `frame` 1 or 2 (pushed forward)
    Dancer,        // cartoon dancer, `frame` 1..N of a dance of N frames, N given as `caption`
    Vinyl,         // turning record with notes, `frame` 1..3
    ResultPanel,   // result panel: `text` in a coloured title band over a light body
    AnswerButton,  // wide answer button with the letter `text` in a disc on its left
    TextBox,       // light rounded box for text (question box, edit box)
};

enum class Symbol { None, Cross, BackArrow, Prev, Next, Home, Retry, SpeakerOn, SpeakerOff, Bubble, Person, Shield,
                    Document, Padlock, Note, Check, Play, Stop, Eraser, Bulb, Coin };

struct PictureSpec {
    std::string file;
    int width, height;
    Look look;
    uint32_t colour;  // 0xRRGGBB main colour (Dim: alpha percent)
    uint32_t accent;  // 0xRRGGBB second colour
    std::string text = "";
    Symbol symbol = Symbol::None;
    int frame = 0;
    std::string caption = "";
};

enum class SoundKind {
    Music,    // a looping tune of the tune table (background music)
    Click,    // short bright click
    Buzz,     // low detuned buzz (refused)
    Coin,     // two rising bell notes (points land)
    Ding,     // bright major arpeggio (right answer)
    Thud,     // falling two-note buzz (wrong answer)
    Fanfare,  // a short cheerful phrase (level won)
    Sad,      // a slow falling phrase (level lost)
    Clip,     // a song clip: a short tune with `speech` spoken over it
};

struct SoundSpec {
    std::string file;  // ".mp3" (encoded with lame) or ".wav" (written directly)
    SoundKind kind;
    int tune = 0;             // Music: row of the tune table in SoundSynth.cpp
    std::string speech = "";  // Clip: the words spoken over the tune
    double seconds = 0;       // Clip: length of the clip
    double speakBy = 0;       // Clip: the speech must have ended by then (the listening time)
    uint32_t seed = 0;        // Clip: picks the tune, so every song sounds different
    bool loops = false;       // Clip: played looped; its length is rounded up to whole bars
    int kbps = 96;            // MP3 bit rate
};

// One entry of "strings.plist". Texts are written as strings, numbers as integers.
struct TextEntry {
    std::string key;
    std::string text;
    bool isInteger = false;
    int number = 0;
};

// The rows for every file and key of a manifest, in its order. A name the generator has
// no rule for gets no row and is listed in `missing`, so a manifest entry without a rule
// fails the build instead of being left out quietly.
struct ContentPlan {
    std::vector<PictureSpec> pictures;
    std::vector<SoundSpec> sounds;
    std::vector<TextEntry> texts;
    std::vector<std::string> missing;
};
ContentPlan planContent(const Manifest& manifest);

// The rows of the whole game (the plan of gameManifest()).
const std::vector<PictureSpec>& pictureTable();
const std::vector<SoundSpec>& soundTable();
const std::vector<TextEntry>& textTable();

}  // namespace host
