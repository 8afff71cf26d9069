// The same road walked 200 times (menu, game selection, level select, a level of game 602
// answered right, its result panel, back up to the menu) keeps the resident memory flat
// from the tenth walk on, and leaves nothing unreachable behind (checked by the leak
// sanitizer in the sanitizer build, whose own quarantine makes resident memory grow).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/TextTable.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "host/script/NodeList.h"
#include "scenes/games/QuizLayer.h"
#include "tests/support/TestGame.h"
#include "tests/support/ResidentMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#define TUNELORE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUNELORE_ASAN 1
#endif
#endif

// Present under the leak sanitizer: a leak check that reports and returns instead of ending.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

using test::residentBytes;

// Taps the tile that shows `text` with the level's tag.
bool tapTile(test::TestGame& game, const std::string& text, int level) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (const host::ListedNode& n : host::visibleNodes(game.layer(), win.width, win.height))
        if (n.isLabel && n.content == text && n.tag == level) {
            game.tap(n.x, n.y);
            return true;
        }
    return false;
}

// One walk; false (with a failure) where it went astray.
bool walk(test::TestGame& game, const std::string& rightAnswer) {
    game.tap(50, 15);
    EXPECT_TRUE(game.runUntilScene("GateSence"));
    game.tap(50, 45);
    EXPECT_TRUE(game.runUntilScene("Game602GateSence"));
    game.tap(10, 80);  // level 1
    EXPECT_TRUE(game.runUntilScene("Game602GameSence"));
    game.wait(2.5f);
    game.tap(50, 10);  // stop listening
    game.frames(2);
    EXPECT_TRUE(tapTile(game, rightAnswer, 1));
    game.wait(3);  // the mark blinks, the points land, the result panel shows
    auto* quiz = dynamic_cast<QuizLayer*>(game.layer());
    EXPECT_TRUE(quiz && quiz->mainButton);
    if (!quiz || !quiz->mainButton) return false;
    game.tapNode(quiz->mainButton);
    EXPECT_TRUE(game.runUntilScene("Game602GateSence"));
    game.back();
    EXPECT_TRUE(game.runUntilScene("GateSence"));
    game.back();
    return game.runUntilScene("MenuSence");
}

}  // namespace

TEST(MemoryWalk, TwoHundredWalksKeepTheResidentMemoryFlatAndLeakNothing) {
    constexpr int kWalks = 200, kSettled = 10;
    constexpr long kAllowedGrowth = 2L << 20;
    std::vector<long> resident;
    {
        test::TestGame game;
        game.bootToMenu(test::withKeys({{"savedItemNo", 1}, {"appUseTime_new", 1}}));  // a returning player
        const std::string rightAnswer = TextTable::text("game602_answer_1");
        ASSERT_FALSE(rightAnswer.empty());
        for (int i = 0; i < kWalks; ++i) {
            ASSERT_TRUE(walk(game, rightAnswer)) << "walk " << i + 1 << " ended in " << game.scene();
            resident.push_back(residentBytes());
        }
        EXPECT_EQ(game.kv("finishGateId_game602"), 1);
    }
    const long settled = resident[kSettled - 1];
    const long highest = *std::max_element(resident.begin() + kSettled, resident.end());
    std::printf("resident memory: walk 1 %.1f MB, walk 10 %.1f MB, walk 100 %.1f MB, walk 200 %.1f MB, "
                "highest after walk 10 %.1f MB (%+.2f MB)\n",
                resident[0] / 1048576.0, settled / 1048576.0, resident[99] / 1048576.0, resident.back() / 1048576.0,
                highest / 1048576.0, (highest - settled) / 1048576.0);
#ifndef TUNELORE_ASAN
    EXPECT_LE(highest - settled, kAllowedGrowth);
#endif
    if (__lsan_do_recoverable_leak_check) {
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaks, reported above";
    }
}
