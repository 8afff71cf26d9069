// The tile board as a plain value: the draws of the ten ids in their order, the ranges of
// the wrong ids, and the delete hint's draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "scenes/games/TileBoard.h"

namespace {

// A random source that gives the numbers of a list, one a call, then 0 for ever.
std::vector<int> gScript;
size_t gCalls = 0;
int scripted() {
    const size_t n = gCalls++;
    return n < gScript.size() ? gScript[n] : 0;
}
void script(std::vector<int> numbers) {
    gScript = std::move(numbers);
    gCalls = 0;
}

}  // namespace

TEST(TileBoard, DrawsWrongIdsThenSwapsEachPlaceInTurn) {
    // Level 7 of 140: the draws 6 % 140 + 1 = 7 (the right id) and 4 twice are refused.
    script({6, 4, 4, 9, 19, 29, 39, 49, 59, 69, 79,
            // swaps: place 0 with 3, 1 with 1 (none), 2 with 0, then 0 for the rest
            3, 1, 0});
    TileBoard board(7, 140);
    board.initAnswerIds(scripted);
    // Before the swaps: 7 5 10 20 30 40 50 60 70 80.
    // 0<->3: 20 5 10 7 ...; 2<->0: 10 5 20 7 ...; places 3..9 each swap with place 0.
    std::vector<int> expected{10, 5, 20, 7, 30, 40, 50, 60, 70, 80};
    for (int j = 3; j < TileBoard::kTiles; ++j) std::swap(expected[size_t(j)], expected[0]);
    EXPECT_EQ(std::vector<int>(board.answerIds().begin(), board.answerIds().end()), expected);
    EXPECT_EQ(gCalls, 11u + 10u);  // eleven draws of ids, ten of places
}

TEST(TileBoard, TenDistinctIdsWithTheRightOneFromTheGamesRange) {
    struct Case {
        int level, levels;
    };
    const Case cases[] = {{140, 140}, {1, 140}, {70, 140}, {84, 84}, {1, 84}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            std::srand(seed);
            TileBoard board(c.level, c.levels);
            board.initAnswerIds(std::rand);
            const std::set<int> ids(board.answerIds().begin(), board.answerIds().end());
            ASSERT_EQ(ids.size(), size_t(TileBoard::kTiles)) << c.level << " seed " << seed;
            ASSERT_TRUE(board.isIdInAnswerIds(c.level));
            EXPECT_GE(*ids.begin(), 1);
            // At the last level every wrong id comes from the levels before it.
            EXPECT_LE(*ids.rbegin(), c.levels);
        }
    }
}

TEST(TileBoard, DeleteHintRemovesOnlyWrongTilesUntilNoneIsLeft) {
    std::srand(3);
    TileBoard board(12, 140);
    board.initAnswerIds(std::rand);
    std::set<int> removed;
    for (int i = 0; i < TileBoard::kTiles - 1; ++i) {
        const int id = board.removeWrongTile(std::rand);
        EXPECT_NE(id, 12);
        EXPECT_TRUE(board.isIdInAnswerIds(id));
        EXPECT_TRUE(board.isRemoved(id));
        removed.insert(id);
    }
    EXPECT_EQ(removed.size(), 9u);
    EXPECT_EQ(board.removedCount(), 9);
    EXPECT_FALSE(board.isRemoved(12));
    EXPECT_EQ(board.removeWrongTile(std::rand), 0);
}
