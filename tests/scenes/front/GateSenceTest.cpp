// The game selection: what it shows, the item it centres, the level-select page a choice
// opens, the key it writes, and the ways back to the menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "scenes/front/GateSence.h"
#include "scenes/levels/Game602GateSence.h"
#include "scenes/levels/Game665GateSence.h"
#include "scenes/levels/Game666GateSence.h"
#include "scenes/levels/Game667GateSence.h"
#include "tests/support/TestGame.h"
#include "tests/support/TempDir.h"

namespace {

// From the menu's start button to the running game selection.
void openFromMenu(test::TestGame& game) {
    // A failed ASSERT in here returns only from this helper and the test carries on, which is why
    // callers that depend on the scene check the layer for null afterwards.
    game.tap(50, 15);
    EXPECT_EQ(game.scene(), "TransitionFade");
    ASSERT_TRUE(game.runUntilScene("GateSence"));
}

// Null when the current layer is of another type, for example while the menu is still running.
GateSence* gateOf(test::TestGame& game) { return dynamic_cast<GateSence*>(game.layer()); }

// The list item whose centre is nearest the list's centre.
int centredItem(GateSence* gate) {
    engine::ListView* list = gate->getGameList();
    const engine::Size box = list->getContentSize();
    // Both middles are taken in world space, so the list's scroll offset is already in the
    // numbers.
    const engine::Vec2 middle = list->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2));
    int best = -1;
    float bestDistance = 1e9f;
    for (int i = 0; i < int(list->getItems().size()); ++i) {
        const engine::Widget* item = list->getItem(i);
        const engine::Size s = item->getContentSize();
        // Only x counts, because the cards lie side by side and scroll sideways.
        const float d = std::fabs(item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)).x - middle.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // A card counts as centred only within one unit of the middle. A list resting between two
    // cards gives -1, and so does an empty list, whose distance is still 1e9.
    return bestDistance < 1.0f ? best : -1;
}

// Taps the middle of the part of item `index` that shows inside the list.
void tapItem(test::TestGame& game, GateSence* gate, int index) {
    engine::ListView* list = gate->getGameList();
    const engine::Widget* item = list->getItem(index);
    const engine::Rect itemBox =
        item->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, item->getContentSize().width, item->getContentSize().height));
    const engine::Rect listBox =
        list->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, list->getContentSize().width, list->getContentSize().height));
    // The visible part is the overlap of the two boxes. With a list from 0 to 480 and an item from
    // 400 to 700 it runs from 400 to 480, and the tap lands at 440, not at the item's own middle
    // of 550, which is outside the list.
    const float left = std::max(itemBox.getMinX(), listBox.getMinX());
    const float right = std::min(itemBox.getMaxX(), listBox.getMaxX());
    // Less than 10 units of overlap is too thin to tap. The failure leaves only this helper, so
    // the test goes on without a tap and its next scene check fails as well.
    ASSERT_LT(left + 10, right) << "item " << index << " is out of view";
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Taps are given in percent of the window, so the world coordinates are divided by the window
    // size.
    game.tap((left + right) / 2 / win.width * 100, itemBox.getMidY() / win.height * 100);
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(GateSence, OpensOnTheFirstGameWithItsMusicAndFourItems) {
    test::TestGame game;
    game.bootToMenu();
    // Reading the log empties it, so the read below holds only what the start button and the game
    // selection add.
    game.audio();
    openFromMenu(game);
    GateSence* gate = gateOf(game);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getGameList()->getItems().size(), 4u);
    // centredItem counts from 0, while the stored key savedItemNo counts from 1: card 0 here is
    // item 1 there.
    EXPECT_EQ(centredItem(gate), 0);
    EXPECT_NE(game.spriteShowing("gatebg.png"), nullptr);
    EXPECT_NE(game.spriteShowing("btn_fallback.png"), nullptr);
    const auto audio = game.audio();
    EXPECT_TRUE(contains(audio, "effect ef_btn.mp3"));
    EXPECT_TRUE(contains(audio, "music-volume 0.5"));
    EXPECT_TRUE(contains(audio, "music-play bgmusic_gate.mp3 loop"));
}

TEST(GateSence, AChoiceOpensThePageThatHoldsTheNextLevel) {
    struct Case {
        int item;
        const char* key;
        int passed;
        const char* scene;
        int page;
    };
    // The page is that of level passed + 1. Game 602 has 35 levels a page: 34 passed makes level
    // 35 next, still on page 1, and 35 passed makes level 36 next, on page 2. With 140 passed the
    // sum gives page 5, so the page must stop at the last one, 4; game 665 stops at 3 in the same
    // way. For game 667, 28 passed already gives page 2, so its first page holds at most 28
    // levels.
    const Case cases[] = {
        {1, "finishGateId_game602", 0, "Game602GateSence", 1},
        {1, "finishGateId_game602", 34, "Game602GateSence", 1},
        {1, "finishGateId_game602", 35, "Game602GateSence", 2},
        {1, "finishGateId_game602", 139, "Game602GateSence", 4},
        {1, "finishGateId_game602", 140, "Game602GateSence", 4},
        {2, "finishGateId_game665", 105, "Game665GateSence", 3},
        {3, "finishGateId_game666", 36, "Game666GateSence", 2},
        {4, "finishGateId_game667", 28, "Game667GateSence", 2},
        {4, "finishGateId_game667", 84, "Game667GateSence", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.passed));
        test::TestGame game;
        // savedItemNo decides which card stands in the middle, so the same tap at 50, 45 below
        // opens a different game in each row.
        game.bootToMenu(test::withKeys({{c.key, c.passed}, {"savedItemNo", c.item}}));
        openFromMenu(game);
        game.tap(50, 45);
        game.frames(1);
        EXPECT_EQ(game.scene(), "TransitionFade");
        ASSERT_TRUE(game.runUntilScene(c.scene));
        // Each level-select class keeps its own static page number, so it has to be read from the
        // class this row opened.
        const int page = std::string(c.scene) == "Game602GateSence"   ? Game602GateSence::curentPageNo
                         : std::string(c.scene) == "Game665GateSence" ? Game665GateSence::curentPageNo
                         : std::string(c.scene) == "Game666GateSence" ? Game666GateSence::curentPageNo
                                                                      : Game667GateSence::curentPageNo;
        EXPECT_EQ(page, c.page);
        // The key was preset to this same number, so the check shows only that a choice leaves it
        // correct. The write into an empty store is covered by the next test.
        EXPECT_EQ(game.kv("savedItemNo"), c.item);
    }
}

TEST(GateSence, ChoosingGame666StoresItsPositionAndTheMenuCentresItNextTime) {
    test::TestGame game;
    game.bootToMenu();
    openFromMenu(game);
    game.drag(80, 45, 20, 45, 0.5f);  // brings the third card into view
    // tapItem measures the card and then taps it, so the list must have come to rest first.
    game.wait(2);
    tapItem(game, gateOf(game), 2);
    ASSERT_TRUE(game.runUntilScene("Game666GateSence"));
    EXPECT_EQ(game.kv("savedItemNo"), 3);

    game.back();  // to the game selection, then to the menu
    ASSERT_TRUE(game.runUntilScene("GateSence"));
    // The layer is fetched again after each scene change; a pointer kept from before the level
    // select could be stale.
    EXPECT_EQ(centredItem(gateOf(game)), 2);
    game.back();
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    openFromMenu(game);
    // Coming in from the menu a second time shows that the stored key sets the position, not just
    // the way back from the level select.
    EXPECT_EQ(centredItem(gateOf(game)), 2);
}

TEST(GateSence, AGameWhosePictureIsMissingCanStillBeChosen) {
    namespace fs = std::filesystem;
    // The generated pack without the second game's picture, as links to its files.
    TempDir dir;
    const fs::path pack = dir.path();
    // Linking leaves the shared pack untouched and avoids copying it; one skipped name is all that
    // makes the picture missing.
    for (const fs::directory_entry& e : fs::directory_iterator(test::assetsDir()))
        if (e.path().filename() != "gatebg_2.png") fs::create_symlink(e.path(), pack / e.path().filename());
    {
        // The block destroys the game before dir goes, so the pack exists for as long as the game
        // can read from it.
        host::HostOptions options = test::withKeys({{"savedItemNo", 2}});
        options.assetsDir = pack.string();
        test::TestGame game;
        game.bootToMenu(options);
        openFromMenu(game);
        GateSence* gate = gateOf(game);
        ASSERT_NE(gate, nullptr);
        // The card has to stay in the list without its picture. Were it dropped, the later games
        // would move up one place and savedItemNo would point at the wrong one.
        EXPECT_EQ(gate->getGameList()->getItems().size(), 4u);
        EXPECT_EQ(centredItem(gate), 1);
        // tapItem needs more than 10 units of the card in view, so this also shows that the card
        // keeps a width without its picture.
        tapItem(game, gate, 1);
        EXPECT_TRUE(game.runUntilScene("Game665GateSence"));
    }
}

TEST(GateSence, ADragAcrossTheListChoosesNothing) {
    test::TestGame game;
    game.bootToMenu();
    openFromMenu(game);
    // The finger goes down and comes up over the list, so only the distance between the two tells
    // this from a choice.
    game.drag(70, 45, 40, 45, 0.3f);
    game.wait(1.5f);
    EXPECT_EQ(game.scene(), "GateSence");
    // No key was preset, so a value here could only come from a choice.
    EXPECT_EQ(game.kv("savedItemNo"), std::nullopt);
}

TEST(GateSence, TheBackButtonAndTheBackKeyFadeToTheMenu) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        test::TestGame game;
        game.bootToMenu();
        openFromMenu(game);
        // The start button plays ef_btn.mp3 too. Without emptying the log here, the check below
        // would pass on that earlier sound.
        game.audio();
        if (key)
            game.back();
        else
            game.tapNode(gateOf(game)->getBackButton());
        game.frames(1);
        EXPECT_TRUE(contains(game.audio(), "effect ef_btn.mp3"));
        EXPECT_EQ(game.scene(), "TransitionFade");
        EXPECT_TRUE(game.runUntilScene("MenuSence"));
    }
}

TEST(GateSence, WithSoundOffNoMusicAndNoButtonSound) {
    test::TestGame game;
    game.bootToMenu();
    GameUtil::isSoundOpen = false;
    // The menu was built with sound on and has logged its own music; that must be dropped or the
    // loop below would fail on it.
    game.audio();
    openFromMenu(game);
    game.tap(50, 45);
    ASSERT_TRUE(game.runUntilScene("Game602GateSence"));
    for (const std::string& call : game.audio()) {
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        // Other music calls, such as a volume change, are allowed.
        EXPECT_EQ(call.rfind("music-play", 0), std::string::npos) << call;
        EXPECT_NE(call, "effect ef_btn.mp3");
    }
}
