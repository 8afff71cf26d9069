#pragma once
// GameManifest: everything the game reads from its content pack, by name: every picture
// and sound a screen loads (every frame of every numbered series, every per-level clip of
// every game), every text-table key with what its value must be, and the other files of
// the pack. It is the one list both tools work from: the generator makes exactly these
// files and entries (ContentTables draws its rows from here), and the checker tests a pack
// against them, so the two cannot drift apart.
// Pure functions of their arguments; any thread.
#include <string>
#include <vector>

namespace host {

// Level counts of the four quiz games, as the game's catalogue gives them.
extern const int kLevels602;
extern const int kLevels665;
extern const int kLevels666;
extern const int kLevels667;

// What the value of a text-table key must be.
enum class KeyKind {
    Text,         // any text (an empty one shows as an empty label)
    Seconds,      // a listening time: an integer from kMinSeconds to kMaxSeconds
    RightAnswer,  // which answer button is right: an integer from 1 (A) to 4 (D)
};
constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 60;

struct KeyRule {
    std::string key;
    KeyKind kind;
};

// How many levels of each game the manifest covers. The game reads all of them; a
// smaller scope describes a small pack for tests of the tools themselves.
struct ManifestScope {
    int levels602 = kLevels602;
    int levels665 = kLevels665;
    int levels666 = kLevels666;
    int levels667 = kLevels667;
};

struct Manifest {
    std::vector<std::string> pictures;   // PNG files
    std::vector<std::string> sounds;     // MP3 and WAV files
    std::vector<KeyRule> keys;           // entries of "data" in "strings.plist"
    std::vector<std::string> documents;  // property lists besides "strings.plist"
};

// The manifest of the whole game.
const Manifest& gameManifest();
Manifest gameManifest(const ManifestScope& scope);

// A name of a numbered series: prefix, number and suffix joined as the game joins them
// ("%s%d%s"): seriesName("game602_anim_star_", 3, ".png") is "game602_anim_star_3.png".
std::string seriesName(const std::string& prefix, int number, const std::string& suffix);

// The name of the text table, and of the deployment settings file of the pack.
extern const char* const kStringsFile;
extern const char* const kSettingsFile;

}  // namespace host
