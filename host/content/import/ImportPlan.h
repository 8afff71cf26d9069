#pragma once
// ImportPlan: which song goes to which level of each game, the texts those levels show,
// and the clips to make. The songs of the library are put in an order drawn from the
// seed (one order a game), each song at most once a game; the levels beyond the library
// keep the generated entries. Titles go on the tiles (games 602 and 667) and in the name
// lists (game 666), artists in the author lines (game 602); game 665 asks about the tags:
// who sings the song, which album it is from, in which year it came out, each only when
// the library has at least four different values to choose from. Every text is shortened
// to what its box shows (`fit`).
// Pure function of its arguments; any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/content/ContentTables.h"

namespace host {

struct LibrarySong {
    std::string path;        // the file, for the clip jobs and messages
    std::string title;       // never empty (the file name where there is no tag)
    std::string artist;      // empty: unknown
    std::string album;       // empty: unknown
    int year = 0;            // 0: unknown
    double seconds = 0;      // how long the file says it is
};

extern const char* const kUnknownArtist;

// A clip of a song. Every imported level listens for the same time (kListenSeconds), so a
// song has one listening window, its loudest stretch of that length, and two clips to
// encode: the question clip (the window) and the answer clip (the part after it). A level
// takes one of them, or both one after the other (game 665 pauses its clip when the time
// is up and plays on after a right answer: the fade-out ends as it pauses and the rest
// fades in as it resumes).
enum class ClipPart { Question, Answer, QuestionThenAnswer };

struct ClipJob {
    std::string file;
    size_t song = 0;
    int game = 0, level = 0;
    ClipPart part = ClipPart::Question;
};

// The games in the order of their numbers.
enum GameIndex { k602, k665, k666, k667, kGameCount };
extern const int kGameNumbers[kGameCount];

struct ImportPlan {
    std::vector<TextEntry> texts;                 // entries that replace the generated ones
    std::vector<std::pair<int, int>> textLevels;  // per text: its game index and level
    std::vector<ClipJob> clips;                   // in level order, game by game
    std::vector<std::vector<int>> levelSongs;     // per game, per level - 1: song index or -1
    int fromLibrary[kGameCount] = {};             // levels filled from the library
    std::vector<std::string> notes;               // what the plan could not do, in words
};

// `fit(key, text)` returns the text as the key's boxes can show it.
using TextFit = std::function<std::string(const std::string& key, const std::string& text)>;

ImportPlan planImport(const std::vector<LibrarySong>& songs, uint64_t seed, const TextFit& fit);

// The listening time of every imported level (and the length of game 667's looped clip),
// and the length of the answer clip (as long as the generated pack's).
constexpr int kListenSeconds = 10;
constexpr double kAnswerClipSeconds = 7;

}  // namespace host
