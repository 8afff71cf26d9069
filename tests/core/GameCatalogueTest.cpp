// The game catalogue: each game found by its number and by its place in the game
// selection, and the page of a level at the edges of the pages.
#include <gtest/gtest.h>

#include "core/GameCatalogue.h"

TEST(GameCatalogue, FindsEachGameByNumberAndListPosition) {
    for (int position = 1; position <= GameCatalogue::kGameCount; ++position) {
        const GameInfo* game = GameCatalogue::atListPosition(position);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->listPosition, position);
        EXPECT_EQ(GameCatalogue::byNumber(game->number), game);
        EXPECT_NE(game->openLevelSelect, nullptr);
        // Every page of a level select is full.
        EXPECT_EQ(game->levels % game->levelsPerPage, 0) << game->number;
    }
    EXPECT_EQ(GameCatalogue::atListPosition(0), nullptr);
    EXPECT_EQ(GameCatalogue::atListPosition(5), nullptr);
    EXPECT_EQ(GameCatalogue::byNumber(603), nullptr);
    // Only the two tile games keep coins.
    EXPECT_NE(GameCatalogue::game602.coinKey, nullptr);
    EXPECT_NE(GameCatalogue::game667.coinKey, nullptr);
    EXPECT_EQ(GameCatalogue::game665.coinKey, nullptr);
    EXPECT_EQ(GameCatalogue::game666.coinKey, nullptr);
}

TEST(GameCatalogue, PageOfALevel) {
    struct Case {
        const GameInfo& game;
        int level, page;
    };
    const Case cases[] = {
        {GameCatalogue::game602, 1, 1},  {GameCatalogue::game602, 35, 1},  {GameCatalogue::game602, 36, 2},
        {GameCatalogue::game602, 140, 4}, {GameCatalogue::game667, 28, 1}, {GameCatalogue::game667, 29, 2},
        {GameCatalogue::game667, 84, 3},  {GameCatalogue::game666, 210, 6}, {GameCatalogue::game665, 105, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.game.pageOfLevel(c.level), c.page) << c.game.number << " level " << c.level;
        EXPECT_LE(c.game.pageOfLevel(c.level), c.game.pageCount());
    }
}
