/*
 * Deals the songs of a library out to the levels of four games. Each game shuffles the song
 * indices with its own generator and walks through them, filling one level per usable song until
 * levels or songs run out. Filling a level appends its texts and clip jobs to the plan, and every
 * text goes through `fit` first. Game 665 also draws on pools of answer values, which are gathered
 * from all songs before the first game is dealt.
 */
#include "host/content/import/ImportPlan.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/GameCatalogue.h"
#include "host/content/GameManifest.h"
#include "host/content/import/MusicText.h"

namespace host {

const char* const kUnknownArtist = "Unknown artist";
const int kGameNumbers[kGameCount] = {602, 665, 666, 667};

namespace {

// A small generator whose sequence is fixed by its seed on every platform (the standard
// library's distributions are not), so a seed gives the same pack everywhere.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    // SplitMix64: the state moves on by a constant and the output is a mix of it, so even seed 0
    // gives a usable sequence. Changing a constant changes the pack every seed gives.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, and 0 for an empty range without drawing a number.
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }
    template <class T>
    void shuffle(std::vector<T>& v) {
        // Fisher-Yates from the back: position i - 1 is swapped with one of the places 0 to i - 1,
        // itself included.
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[below(i)]);
    }

private:
    uint64_t state_;
};

// The catalogue has to know every number in kGameNumbers, since the result is used without a test.
int levelCount(int game) { return GameCatalogue::byNumber(kGameNumbers[game])->levels; }

std::string key(const char* prefix, int level) { return seriesName(prefix, level, ""); }

// A question game 665 can ask from the tags.
struct Ask {
    const char* question;
    std::string (*value)(const LibrarySong&);
};
std::string artistOf(const LibrarySong& s) { return s.artist; }
std::string albumOf(const LibrarySong& s) { return s.album; }
// An unknown year gives an empty string, like a missing artist or album, so one emptiness test
// serves all the questions.
std::string yearOf(const LibrarySong& s) { return s.year > 0 ? std::to_string(s.year) : std::string(); }
const Ask kAsks[] = {
    {"Who sings this song?", artistOf},
    {"Which album is this from?", albumOf},
    {"In which year did it come out?", yearOf},
};
constexpr size_t kAskCount = sizeof(kAsks) / sizeof(kAsks[0]);

}  // namespace

ImportPlan planImport(const std::vector<LibrarySong>& songs, uint64_t seed, const TextFit& fit) {
    ImportPlan plan;
    plan.levelSongs.resize(kGameCount);

    // A title that several songs share shows its artist too, so that no two tiles of a
    // game read the same.
    std::map<std::string, int> titleUses;
    // Counted over folded titles, so spellings that fold to the same key count as the same title.
    for (const LibrarySong& s : songs) ++titleUses[foldKey(s.title)];
    auto shownTitle = [&](const LibrarySong& s) {
        if (titleUses[foldKey(s.title)] < 2) return s.title;
        return s.title + " (" + (s.artist.empty() ? kUnknownArtist : s.artist) + ")";
    };

    // The values game 665 can offer as answers, per question (fitted to the answer box).
    std::vector<std::string> pools[kAskCount];
    for (size_t a = 0; a < kAskCount; ++a) {
        std::set<std::string> seen;
        for (const LibrarySong& s : songs) {
            const std::string v = kAsks[a].value(s);
            if (v.empty()) continue;
            // Shortened before comparing: two long names that are cut to the same text would look
            // alike as answers, so they count as one value.
            const std::string shown = fit("game665_answera_1", v);
            if (seen.insert(foldKey(shown)).second) pools[a].push_back(shown);
        }
        // The pool's order then does not depend on the order in which the songs arrive.
        std::sort(pools[a].begin(), pools[a].end());
    }

    for (int g = 0; g < kGameCount; ++g) {
        // Each game seeds its own generator, so what one game draws does not shift the order of
        // another.
        SeededRandom random(seed * 1000003u + uint64_t(kGameNumbers[g]));
        std::vector<size_t> order(songs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        random.shuffle(order);
        const int levels = levelCount(g);
        // Levels the loop below does not reach keep -1.
        plan.levelSongs[g].assign(size_t(levels), -1);
        int level = 0;
        int unaskable = 0;
        for (const size_t si : order) {
            if (level == levels) break;
            const LibrarySong& s = songs[si];
            const int n = level + 1;
            // Adds to `texts` and `textLevels` together: the two are matched by index when the
            // levels of a failed song are dropped.
            auto text = [&](const char* prefix, const std::string& value) {
                const std::string k = key(prefix, n);
                plan.texts.push_back(TextEntry{k, fit(k, value)});
                plan.textLevels.emplace_back(g, n);
            };
            auto number = [&](const char* prefix, int value) {
                // Numbers skip `fit` and leave the text empty; the flag says which of the two
                // counts.
                plan.texts.push_back(TextEntry{key(prefix, n), "", true, value});
                plan.textLevels.emplace_back(g, n);
            };
            auto clip = [&](std::string file, ClipPart part) {
                ClipJob job;
                job.file = std::move(file);
                job.song = si;
                job.game = g;
                job.level = n;
                job.part = part;
                plan.clips.push_back(std::move(job));
            };
            switch (g) {
                case k602:
                    text("game602_answer_", shownTitle(s));
                    text("game602_author_", s.artist.empty() ? kUnknownArtist : s.artist);
                    number("game602_asktime_", kListenSeconds);
                    clip(seriesName("game602_", n, ".mp3"), ClipPart::Question);
                    clip(seriesName("game602_", n, "_a.mp3"), ClipPart::Answer);
                    break;
                case k667:
                    text("game667_music_", shownTitle(s));
                    clip(seriesName("game667_", n, ".mp3"), ClipPart::Question);  // looped until stopped
                    clip(seriesName("game667_", n, "_a.mp3"), ClipPart::Answer);
                    break;
                case k666:
                    text("game666_name_", shownTitle(s));
                    number("game666_second_", kListenSeconds);
                    clip(seriesName("game666_ask_", n, ".mp3"), ClipPart::Question);
                    break;
                case k665: {
                    std::vector<size_t> asks;
                    // The song needs a value of its own, and the pool needs that value and three
                    // others.
                    for (size_t a = 0; a < kAskCount; ++a)
                        if (pools[a].size() >= 4 && !kAsks[a].value(s).empty()) asks.push_back(a);
                    if (asks.empty()) {
                        ++unaskable;
                        // Goes on to the next song without raising `level`, so the level stays
                        // open for it.
                        continue;  // the next song may have what this one lacks
                    }
                    // The draws for question, wrong answers and slot come in a fixed order;
                    // reordering them changes the pack a seed gives.
                    const size_t a = asks[random.below(asks.size())];
                    // Fitted with the same key as the pool, so that the right answer is recognised
                    // there and left out of the wrong ones.
                    const std::string right = fit("game665_answera_1", kAsks[a].value(s));
                    std::vector<std::string> wrong;
                    for (const std::string& v : pools[a])
                        if (foldKey(v) != foldKey(right)) wrong.push_back(v);
                    random.shuffle(wrong);
                    const int rightSlot = int(random.below(4)) + 1;
                    const char* answerKeys[4] = {"game665_answera_", "game665_answerb_", "game665_answerc_",
                                                 "game665_answerd_"};
                    size_t next = 0;
                    // With the right answer in slot 3, slots 1, 2 and 4 take wrong[0], wrong[1]
                    // and wrong[2].
                    for (int slot = 1; slot <= 4; ++slot)
                        text(answerKeys[slot - 1], slot == rightSlot ? right : wrong[next++]);
                    // The plain title, not shownTitle: an artist added to it would give away who
                    // sings the song.
                    text("game665_title_", s.title);
                    text("game665_question_", kAsks[a].question);
                    number("game665_right_", rightSlot);
                    number("game665_pausetime_", kListenSeconds);
                    clip(seriesName("game665_music", n, ".mp3"), ClipPart::QuestionThenAnswer);
                    break;
                }
                default: break;
            }
            plan.levelSongs[g][size_t(level)] = int(si);
            ++level;
        }
        plan.fromLibrary[g] = level;
        // Counts only songs met before the game's levels were full.
        if (unaskable > 0)
            plan.notes.push_back("game 665: " + std::to_string(unaskable) +
                                 " songs left out: the library has fewer than four different artists, albums or "
                                 "years to ask about for them");
    }
    return plan;
}

}  // namespace host
