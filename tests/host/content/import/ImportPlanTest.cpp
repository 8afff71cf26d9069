// Songs to levels: each song at most once a game, in an order the seed draws, the levels
// beyond the library left to the generated songs, titles that several songs share told
// apart, and game 665 asking only what the library can answer four ways.
#include "host/content/import/ImportPlan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/content/GameManifest.h"

namespace {

std::vector<host::LibrarySong> library(int count, int artists) {
    std::vector<host::LibrarySong> songs;
    for (int i = 0; i < count; ++i) {
        host::LibrarySong s;
        s.path = "/music/" + std::to_string(i) + ".mp3";
        s.title = "Song " + std::to_string(i);
        s.artist = artists > 0 ? "Artist " + std::to_string(i % artists) : "";
        s.seconds = 180;
        songs.push_back(s);
    }
    return songs;
}

std::string same(const std::string&, const std::string& text) { return text; }

std::map<std::string, std::string> textsOf(const host::ImportPlan& plan) {
    std::map<std::string, std::string> out;
    for (const host::TextEntry& e : plan.texts) out[e.key] = e.isInteger ? std::to_string(e.number) : e.text;
    return out;
}

}  // namespace

TEST(ImportPlan, EachSongOnceAGameInASeededOrder) {
    const auto songs = library(30, 6);
    const host::ImportPlan a = host::planImport(songs, 1, same), b = host::planImport(songs, 1, same),
                           c = host::planImport(songs, 2, same);
    for (int g = 0; g < host::kGameCount; ++g) {
        SCOPED_TRACE(host::kGameNumbers[g]);
        EXPECT_EQ(a.fromLibrary[g], 30);
        std::set<int> used;
        for (size_t l = 0; l < a.levelSongs[g].size(); ++l) {
            const int s = a.levelSongs[g][l];
            if (l < 30) EXPECT_TRUE(s >= 0 && used.insert(s).second) << "level " << l + 1;
            else EXPECT_EQ(s, -1) << "level " << l + 1;
        }
        EXPECT_EQ(a.levelSongs[g], b.levelSongs[g]);
        EXPECT_NE(a.levelSongs[g], c.levelSongs[g]);
    }
    EXPECT_NE(a.levelSongs[host::k602], a.levelSongs[host::k666]) << "each game draws its own order";
    // Two clips a level in games 602 and 667, one in 665 and 666.
    EXPECT_EQ(a.clips.size(), size_t(30 * 6));
}

TEST(ImportPlan, ALibraryLargerThanAGameFillsEveryLevel) {
    const host::ImportPlan p = host::planImport(library(host::kLevels602 + 5, 10), 3, same);
    EXPECT_EQ(p.fromLibrary[host::k602], host::kLevels602);
    EXPECT_EQ(p.fromLibrary[host::k666], host::kLevels602 + 5);
    EXPECT_EQ(p.fromLibrary[host::k667], host::kLevels667);
}

TEST(ImportPlan, SharedTitlesShowTheirArtist) {
    auto songs = library(3, 3);
    songs[0].title = songs[1].title = "Home";
    const auto texts = textsOf(host::planImport(songs, 1, same));
    std::set<std::string> tiles;
    for (int n = 1; n <= 3; ++n) tiles.insert(texts.at(host::seriesName("game602_answer_", n, "")));
    EXPECT_EQ(tiles, (std::set<std::string>{"Home (Artist 0)", "Home (Artist 1)", "Song 2"}));
}

TEST(ImportPlan, Game665AsksOnlyWhatFourDifferentValuesCanAnswer) {
    // Three artists, no albums or years: nothing to ask.
    const host::ImportPlan few = host::planImport(library(12, 3), 1, same);
    EXPECT_EQ(few.fromLibrary[host::k665], 0);
    EXPECT_FALSE(few.notes.empty());
    // Years for every song, four artists for half of them: songs without an artist are
    // asked about their year.
    auto songs = library(8, 0);
    for (int i = 0; i < 8; ++i) {
        songs[size_t(i)].year = 1990 + i;
        if (i < 4) songs[size_t(i)].artist = "Artist " + std::to_string(i);
    }
    const host::ImportPlan p = host::planImport(songs, 5, same);
    EXPECT_EQ(p.fromLibrary[host::k665], 8);
    const auto texts = textsOf(p);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const int song = p.levelSongs[host::k665][size_t(n - 1)];
        const std::string q = texts.at(host::seriesName("game665_question_", n, ""));
        const int right = std::stoi(texts.at(host::seriesName("game665_right_", n, "")));
        const std::string answer =
            texts.at(host::seriesName(std::string("game665_answer") + char('a' + right - 1) + "_", n, ""));
        if (songs[size_t(song)].artist.empty()) {
            EXPECT_EQ(q, "In which year did it come out?");
        }
        if (q == "In which year did it come out?") {
            EXPECT_EQ(answer, std::to_string(songs[size_t(song)].year));
        } else {
            EXPECT_EQ(answer, songs[size_t(song)].artist);
        }
    }
}
