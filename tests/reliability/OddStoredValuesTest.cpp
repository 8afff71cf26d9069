// Stored values are outside input: every persisted key, stored at the ends of int, just
// outside its range and at its ends, is read into its range by the scenes that read it
// (the game selection, the level selects, the quiz scenes that exist, the menu),
// and the stored value stays as it was unless the game writes the key. Under the
// sanitizer build the walks also show that no such value reaches an overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "core/GameCatalogue.h"
#include "core/PersistedKeys.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Label.h"
#include "scenes/front/GateSence.h"
#include "scenes/games/QuizLayer.h"
#include "scenes/levels/LevelSelectLayer.h"
#include "tests/support/TestGame.h"

namespace {

const GameInfo* gameWithKey(const keys::IntegerKey& key) {
    for (const GameInfo* game : GameCatalogue::inListOrder)
        if (std::strcmp(game->progressKey.name, key.name) == 0 ||
            (game->coinKey && std::strcmp(game->coinKey->name, key.name) == 0))
            return game;
    return nullptr;
}

// In the game selection: a tap on the centred game; true when its level select runs.
bool chooseCentredGame(test::TestGame& game) {
    game.tap(50, 45);
    for (int i = 0; i < 200 && (game.scene() == "GateSence" || game.scene().rfind("Transition", 0) == 0); ++i)
        game.frames(1);
    return dynamic_cast<LevelSelectLayer*>(game.layer()) != nullptr;
}

// Menu -> game selection -> the centred game's level select.
bool walkIntoLevelSelect(test::TestGame& game) {
    game.tap(50, 15);
    return game.runUntilScene("GateSence") && chooseCentredGame(game);
}

// In a level select: a tap on the first level of the page (always open); true when the
// game's quiz scene runs.
bool openFirstLevelOfThePage(test::TestGame& game) {
    auto* select = dynamic_cast<LevelSelectLayer*>(game.layer());
    if (!select) return false;
    game.tapNode(select->getGateIcons().front());
    for (int i = 0; i < 200 && dynamic_cast<QuizLayer*>(game.layer()) == nullptr; ++i) game.frames(1);
    return dynamic_cast<QuizLayer*>(game.layer()) != nullptr && game.scene().find("GameSence") != std::string::npos;
}

// Checks what the level select shows for a progress of `finished` levels.
void expectLevelSelectFor(test::TestGame& game, const GameInfo& info, int finished) {
    auto* select = dynamic_cast<LevelSelectLayer*>(game.layer());
    ASSERT_NE(select, nullptr) << game.scene();
    EXPECT_EQ(select->getFinishGateId(), finished);
    const int page = GateSence::pageForProgress(finished, info.levelsPerPage, info.levels);
    EXPECT_GE(page, 1);
    EXPECT_LE(page, info.pageCount());
    const auto& icons = select->getGateIcons();
    ASSERT_EQ(int(icons.size()), info.levelsPerPage);
    EXPECT_EQ(icons.front()->getTag(), (page - 1) * info.levelsPerPage + 1);
    EXPECT_LE(icons.back()->getTag(), info.levels);
    int open = 0;
    for (const auto* icon : icons) open += select->isOpen(icon->getTag());
    EXPECT_EQ(open, std::min(info.levelsPerPage, finished + 1 - (page - 1) * info.levelsPerPage));
}

}  // namespace

TEST(OddStoredValues, EveryKeyIsReadIntoItsRangeByTheScenesThatReadIt) {
    for (const keys::IntegerKey& key : keys::kAll) {
        const keys::Range range = keys::rangeOf(key);
        ASSERT_LT(range.max, INT_MAX) << key.name << ": a value one beyond the range must exist";
        const int stored[] = {INT_MIN, -1, 0, range.max, range.max + 1, INT_MAX};
        for (const int value : stored) {
            SCOPED_TRACE(std::string(key.name) + " = " + std::to_string(value));
            const int expected = value < range.min ? range.min : std::min(value, range.max);
            const GameInfo* info = gameWithKey(key);
            std::vector<std::pair<std::string, int>> preset = {{key.name, value}};
            if (info) preset.emplace_back(keys::kSavedItemNo.name, info->listPosition);  // centre the key's game
            const bool counter = std::strcmp(key.name, keys::kAppUseTimeNew.name) == 0;
            if (!counter) preset.emplace_back(keys::kAppUseTimeNew.name, 1);  // a returning player: no consent dialog
            test::TestGame game;
            game.bootToMenu(test::withKeys(preset));
            if (counter) {  // the menu reads it and counts its own build: one more, never an overflow
                EXPECT_EQ(game.kv(key.name), expected + 1);
                continue;
            }
            EXPECT_EQ(keys::read(key), expected);

            if (keys::isProgressKey(key)) {
                ASSERT_TRUE(walkIntoLevelSelect(game)) << game.scene();
                expectLevelSelectFor(game, *info, expected);
                if (info->openQuiz) {  // the quiz reads it again at its start
                    ASSERT_TRUE(openFirstLevelOfThePage(game)) << game.scene();
                    EXPECT_EQ(dynamic_cast<QuizLayer*>(game.layer())->finishGateId, expected);
                    game.back();
                    ASSERT_TRUE(game.runUntilScene("Game" + std::to_string(info->number) + "GateSence")) << game.scene();
                }
                game.back();  // the level select reads "savedItemNo" on its way back
                EXPECT_TRUE(game.runUntilScene("GateSence")) << game.scene();
            } else if (info) {  // coins: read when a level starts
                ASSERT_TRUE(walkIntoLevelSelect(game)) << game.scene();
                ASSERT_TRUE(openFirstLevelOfThePage(game)) << game.scene();
                auto* quiz = dynamic_cast<QuizLayer*>(game.layer());
                EXPECT_EQ(quiz->points, expected);
                ASSERT_NE(quiz->pointLabel, nullptr);
                EXPECT_EQ(quiz->pointLabel->getString(), std::to_string(expected));
                game.wait(2);
                EXPECT_FALSE(game.ended());
            } else if (std::strcmp(key.name, keys::kSavedItemNo.name) == 0) {
                game.tap(50, 15);
                ASSERT_TRUE(game.runUntilScene("GateSence"));
                EXPECT_EQ(GateSence::itemNo, expected);
                ASSERT_TRUE(chooseCentredGame(game)) << game.scene();
                game.back();
                ASSERT_TRUE(game.runUntilScene("GateSence"));
                EXPECT_EQ(GateSence::itemNo, expected);
                EXPECT_EQ(game.kv(key.name), expected);  // the choice wrote it
                continue;
            }
            EXPECT_EQ(game.kv(key.name), value) << "a read does not rewrite the store";
        }
    }
}
