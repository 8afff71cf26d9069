// The level selects of the four games: which levels a page shows open and numbered, the
// page balls and arrows, page turns by swipe and by arrow, taps on levels, the back
// action, and the music rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "scenes/front/GateSence.h"
#include "scenes/games/Game602GameSence.h"
#include "scenes/levels/Game602GateSence.h"
#include "scenes/levels/Game665GateSence.h"
#include "scenes/levels/Game666GateSence.h"
#include "scenes/levels/Game667GateSence.h"
#include "tests/support/TestGame.h"

using engine::Sprite;

namespace {

using Opener = engine::Scene* (*)(int page, bool changeBgMusic);

// Boots to the menu with the given keys, then opens a level select on `page`.
LevelSelectLayer* open(test::TestGame& game, Opener opener, int page,
                       std::vector<std::pair<std::string, int>> keys = {}, host::HostOptions options = {}) {
    // The keys argument replaces whatever presetKeys the passed options already hold, so saved
    // values go in through `keys`; `options` is for the rest, such as the window size.
    options.presetKeys = std::move(keys);
    game.bootToMenu(options);
    // The true asks the level select to start its own music, as when it is entered from outside
    // and not by a page turn.
    engine::Director::getInstance()->replaceScene(opener(page, true));
    // replaceScene only requests the switch; the frame has to run before layer() can return the
    // new scene's layer.
    game.frames(1);
    // Null when the layer on show is not a level select, hence the ASSERT_NE on the result in the
    // tests before they use it.
    return dynamic_cast<LevelSelectLayer*>(game.layer());
}

// Keeps the order of the sprites, so a comparison with range() checks the order of the icons as
// well as their numbers.
std::vector<int> tags(const std::vector<Sprite*>& sprites) {
    std::vector<int> out;
    for (Sprite* s : sprites) out.push_back(s->getTag());
    return out;
}

// Both ends count: range(36, 70) has 35 entries. With `to` below `from` the result is empty.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

// Matches a whole log line, so a music line has to be given with its trailing "loop".
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool anyMusic(const std::vector<std::string>& lines) {
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test that does not scan the rest.
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("music-", 0) == 0; });
}

// A touch from one window point to another in pixels (origin bottom left), ended a frame
// after it began.
void pixelDrag(test::TestGame& game, float x1, float y1, float x2, float y2) {
    engine::Director* d = engine::Director::getInstance();
    // Callers give y from the bottom, as node positions do, while the queued touch takes it from
    // the top, hence h - y. In a window 1280 high, y 200 is queued as 1080.
    const float h = d->getWinSize().height;
    // The start gets a frame of its own; the move and the end then arrive together in the next
    // one, both at the final point.
    d->queueTouch(engine::TouchPhase::BEGAN, 0, engine::Vec2(x1, h - y1));
    game.frames(1);
    d->queueTouch(engine::TouchPhase::MOVED, 0, engine::Vec2(x2, h - y2));
    d->queueTouch(engine::TouchPhase::ENDED, 0, engine::Vec2(x2, h - y2));
    game.frames(1);
}

}  // namespace

// A level is open when its number is at most one above the last finished level. The cases cover a
// fresh start, a boundary between two pages and a game finished to its last level.
TEST(LevelSelect, OpenLevelsAreNumberedAndClosedOnesLocked) {
    struct Case {
        int passed, page;
        // The smaller of passed + 1 and the page's last level. With 35 passed, page 1 is open to
        // its end at 35 and page 2 opens just 36; with 140 passed there is no level 141, so page 4
        // ends at 140.
        int lastOpen;  // on the page
    };
    const Case cases[] = {{0, 1, 1}, {35, 1, 35}, {35, 2, 36}, {140, 1, 35}, {140, 4, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE("passed " + std::to_string(c.passed) + ", page " + std::to_string(c.page));
        // Each case boots its own game, so the finished level of one case cannot leak into the
        // next.
        test::TestGame game;
        LevelSelectLayer* page = open(game, Game602GateSence::createScene, c.page, {{"finishGateId_game602", c.passed}});
        ASSERT_NE(page, nullptr);
        // Numbering runs on across pages: page 4 starts at 3 * 35 + 1 = 106.
        const int first = (c.page - 1) * 35 + 1;
        EXPECT_EQ(tags(page->getGateIcons()), range(first, first + 34));
        for (Sprite* icon : page->getGateIcons()) {
            // The tag is the level number over all pages, not the position on the page, so it
            // compares directly with lastOpen. This local hides the helper open() for the rest of
            // the loop body.
            const bool open = icon->getTag() <= c.lastOpen;
            ASSERT_NE(icon->getTexture(), nullptr);
            EXPECT_EQ(icon->getTexture()->getPath(), open ? "game602_gate_open.png" : "game602_gate_close.png")
                << icon->getTag();
        }
        // Closed levels carry no label at all, so the labels of the whole scene are exactly the
        // numbers of the open ones, in order.
        EXPECT_EQ(game.labels(), numbers(first, c.lastOpen));
    }
}

TEST(LevelSelect, PageTwoShowsItsBallAndLevels36To70BetweenBothArrows) {
    test::TestGame game;
    LevelSelectLayer* page = open(game, Game602GateSence::createScene, 2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tags(page->getGateIcons()), range(36, 70));
    // The two pictures are searched one after the other, which loses the left to right order. With
    // x first in the pair, sorting brings it back.
    std::vector<std::pair<float, std::string>> balls;
    for (const char* picture : {"ball.png", "ball_selected.png"})
        for (Sprite* s : game.spritesShowing(picture)) balls.emplace_back(s->getPositionX(), picture);
    std::sort(balls.begin(), balls.end());
    ASSERT_EQ(balls.size(), 4u);
    const char* expected[] = {"ball.png", "ball_selected.png", "ball.png", "ball.png"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(balls[i].second, expected[i]) << i;
        // Positions are percentages of a 480 wide window, 6 apart from 41. The selected ball, i =
        // 1, sits at 47 percent, which is 225.6.
        EXPECT_FLOAT_EQ(balls[i].first, 480.0f / 100 * (41 + 6 * float(i))) << i;
    }
    ASSERT_NE(page->getPrevButton(), nullptr);
    ASSERT_NE(page->getNextButton(), nullptr);
    // An arrow's tag is the page it leads to, so page 2 has 1 on the left and 3 on the right.
    EXPECT_EQ(page->getPrevButton()->getTag(), 1);
    EXPECT_EQ(page->getNextButton()->getTag(), 3);
}

// Dragging right asks for the previous page and dragging left for the next. Each case therefore
// drags towards the side where its page has no neighbour.
TEST(LevelSelect, NoArrowBeyondEitherEndAndASwipeThereIsRefused) {
    struct Case {
        int page;
        float fromX, toX;
    };
    for (const Case& c : {Case{1, 30, 70}, Case{4, 70, 30}}) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        test::TestGame game;
        LevelSelectLayer* page = open(game, Game602GateSence::createScene, c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPrevButton() != nullptr, c.page != 1);
        EXPECT_EQ(page->getNextButton() != nullptr, c.page != 4);
        // Looks for the picture too, so an arrow that is drawn but not returned by its getter
        // would also fail the test.
        EXPECT_EQ(game.spriteShowing(c.page == 1 ? "btn_prev.png" : "btn_next.png"), nullptr);
        // Reading the log empties it. This drops the lines from booting and opening, so that the
        // next read holds just what the drag caused.
        game.audio();
        game.drag(c.fromX, 50, c.toX, 50, 0.2f);
        EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_wrong.mp3"}));
        // The refusal must leave no scene change queued for a later frame; the sound alone would
        // not show that.
        EXPECT_FALSE(engine::Director::getInstance()->isSwitchPending());
    }
}

// Both ways of turning a page must end alike: the higher page slides in from the right, the lower
// one from the left, with a single click sound.
TEST(LevelSelect, SwipesAndArrowsTurnThePageWhileTheMusicPlaysOn) {
    struct Case {
        const char* how;
        int fromPage, toPage;
        const char* transition;
    };
    const Case cases[] = {
        {"swipe left", 2, 3, "TransitionSlideInR"},
        {"swipe right", 2, 1, "TransitionSlideInL"},
        {"next button", 2, 3, "TransitionSlideInR"},
        {"previous button", 2, 1, "TransitionSlideInL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::TestGame game;
        LevelSelectLayer* page = open(game, Game602GateSence::createScene, c.fromPage);
        ASSERT_NE(page, nullptr);
        // This read also empties the log, which the exact comparison after the page turn depends
        // on.
        EXPECT_TRUE(contains(game.audio(), "music-play game602_bgmusic_gate.mp3 loop"));
        const std::string how = c.how;
        if (how == "swipe left") game.drag(70, 50, 30, 50, 0.2f);
        if (how == "swipe right") game.drag(30, 50, 70, 50, 0.2f);
        // The arrows are on hand here because both cases start on page 2, which has a neighbour on
        // either side.
        if (how == "next button") game.tapNode(page->getNextButton());
        if (how == "previous button") game.tapNode(page->getPrevButton());
        game.frames(1);
        // While the pages slide, the running scene is the transition itself; the new level select
        // takes over when it has finished.
        EXPECT_EQ(game.scene(), c.transition);
        ASSERT_TRUE(game.runUntilScene("Game602GateSence"));
        EXPECT_EQ(Game602GateSence::curentPageNo, c.toPage);
        // The turned page is created with the flag off. If it were on, a music line would join the
        // click in the log and the comparison below would fail.
        EXPECT_FALSE(Game602GateSence::changeBgMusic);
        const auto audio = game.audio();
        EXPECT_EQ(audio, (std::vector<std::string>{"effect ef_btn.mp3"}));
        // The first icon shows that the page really has the new levels: 71 on page 3, 1 on page 1.
        EXPECT_EQ(tags(dynamic_cast<LevelSelectLayer*>(game.layer())->getGateIcons()).front(), (c.toPage - 1) * 35 + 1);
    }
}

TEST(LevelSelect, ADragOfExactlyTheThresholdIsATapAtItsEnd) {
    // On a 720-wide window the threshold is 20 * 720 / 480 = 30 pixels.
    host::HostOptions wide;
    wide.width = 720;
    wide.height = 1280;
    test::TestGame game;
    // Nothing is saved as finished, so level 1 alone is open and level 2 answers a tap with the
    // refusal sound.
    LevelSelectLayer* page = open(game, Game602GateSence::createScene, 1, {}, wide);
    ASSERT_NE(page, nullptr);
    const Sprite* level2 = page->getGateIcons()[1];  // closed
    const float x = level2->getPositionX(), y = level2->getPositionY();
    game.audio();
    // Both directions are tried at the limit. The leftward one would turn to page 2 with ef_btn if
    // it counted as a swipe, so ef_wrong shows that it was taken as a tap.
    for (float dx : {30.0f, -30.0f}) {
        // The drag is centred on the icon, so it ends 15 pixels from the middle and still hits the
        // icon.
        pixelDrag(game, x - dx / 2, y, x + dx / 2, y);
        EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_wrong.mp3"})) << dx;
    }
    // A long vertical drag is a tap where it ends: from level 2 down onto level 1's row
    // below (level 7, closed).
    pixelDrag(game, x, y, x, page->getGateIcons()[6]->getPositionY());
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_wrong.mp3"}));
    EXPECT_FALSE(engine::Director::getInstance()->isSwitchPending());
    // One pixel more is a swipe: to the next page.
    pixelDrag(game, x + 15.5f, y, x - 15.5f, y);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_btn.mp3"}));
    game.frames(1);
    EXPECT_EQ(game.scene(), "TransitionSlideInR");

    // Up onto level 1 (open) from far below: the level opens.
    game.shutdown();
    test::TestGame again;
    page = open(again, Game602GateSence::createScene, 1, {}, wide);
    ASSERT_NE(page, nullptr);
    const Sprite* level1 = page->getGateIcons()[0];
    again.audio();
    // The touch begins far from the icon and ends on it, so the level under the end point is the
    // one that opens.
    pixelDrag(again, level1->getPositionX(), 200, level1->getPositionX(), level1->getPositionY());
    // Just the first line is compared, as opening the level may log more after the click.
    EXPECT_EQ(again.audio().front(), "effect ef_btn.mp3");
    again.frames(1);
    EXPECT_EQ(again.scene(), "TransitionSplitCols");
}

TEST(LevelSelect, TapsOnLevels) {
    test::TestGame game;
    // With 3 finished, levels 1 to 4 are open and 5 is the first closed one. Icon indexes start at
    // 0, so level 4 is index 3.
    LevelSelectLayer* page = open(game, Game602GateSence::createScene, 1, {{"finishGateId_game602", 3}});
    ASSERT_NE(page, nullptr);
    game.audio();
    game.tapNode(page->getGateIcons()[4]);  // level 5: closed
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_wrong.mp3"}));
    game.tap(50, 95);  // nothing there
    // A tap beside the icons is silent, unlike one on a closed level.
    EXPECT_TRUE(game.audio().empty());
    // Level 4, the next to play: the click, then its quiz scene splits in over 1 s.
    game.tapNode(page->getGateIcons()[3]);
    EXPECT_EQ(game.audio().front(), "effect ef_btn.mp3");
    game.frames(1);
    EXPECT_EQ(game.scene(), "TransitionSplitCols");
    game.wait(1.0f);
    EXPECT_EQ(game.scene(), "Game602GameSence");
    // The static id tells the quiz scene which level to play; it has to be the tapped icon's
    // number.
    EXPECT_EQ(Game602GameSence::id, 4);
}

TEST(LevelSelect, TheBackButtonWinsWhereItOverlapsAnIcon) {
    test::TestGame game;
    LevelSelectLayer* page = open(game, Game602GateSence::createScene, 1);
    ASSERT_NE(page, nullptr);
    Sprite* closed = page->getGateIcons()[1];
    // A closed icon is used because the two outcomes then sound different: the button clicks, the
    // icon would refuse.
    page->getBackButton()->setPosition(closed->getPosition());
    game.audio();
    game.tapNode(closed);
    const auto audio = game.audio();
    EXPECT_EQ(audio.front(), "effect ef_btn.mp3");
    EXPECT_FALSE(contains(audio, "effect ef_wrong.mp3"));
    game.frames(1);
    // The flip is the transition of the back action, so the tap did more than make the right
    // sound.
    EXPECT_EQ(game.scene(), "TransitionFlipX");
}

TEST(LevelSelect, BackGoesToTheGameSelectionOnTheSavedItemWithAFlip) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        test::TestGame game;
        // The saved item is 3 while the open page is 2, so the page number cannot be mistaken for
        // the item that is restored.
        LevelSelectLayer* page = open(game, Game666GateSence::createScene, 2, {{"savedItemNo", 3}});
        ASSERT_NE(page, nullptr);
        game.audio();
        if (key)
            game.back();
        else
            game.tapNode(page->getBackButton());
        game.frames(1);
        EXPECT_EQ(game.scene(), "TransitionFlipX");
        ASSERT_TRUE(game.runUntilScene("GateSence"));
        EXPECT_EQ(GateSence::itemNo, 3);
        // The log has been left unread since before the action, so it spans the whole way back:
        // the click comes first and the selection's own music starts later.
        const auto audio = game.audio();
        EXPECT_EQ(audio.front(), "effect ef_btn.mp3");
        EXPECT_TRUE(contains(audio, "music-play bgmusic_gate.mp3 loop"));
    }
}

TEST(LevelSelect, WithSoundOffNoMusicStartsButEffectsStillPlay) {
    test::TestGame game;
    // The helper open() boots and opens in one go. Here the sound must be switched off between the
    // two steps, so they are written out.
    game.bootToMenu();
    GameUtil::isSoundOpen = false;
    game.audio();
    // The music change is asked for with true, which leaves the sound setting as the one thing
    // that can hold it back.
    engine::Director::getInstance()->replaceScene(Game665GateSence::createScene(1, true));
    ASSERT_TRUE(game.runUntilScene("Game665GateSence"));
    EXPECT_FALSE(anyMusic(game.audio()));
    // A swipe to the right on page 1 is refused, which gives an effect to listen for without
    // leaving the scene.
    game.drag(30, 50, 70, 50, 0.2f);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_wrong.mp3"}));
}

TEST(LevelSelect, EachGameShowsItsOwnTable) {
    struct Case {
        const char* game;
        Opener opener;
        int perPage, pages, columns;
        // x0 and dx, like ballX below, are percentages of the window width: the first column and
        // the distance between columns.
        float x0, dx, iconScale, fontSize;
        engine::Color3B colour;
        std::vector<float> ballX;
        const char* back;
        const char* currentBall;
        const char* music;
    };
    // Each game has seven rows of icons. Three of them have five columns, so 35 levels to a page;
    // 667 has four, so 28.
    const Case cases[] = {
        {"602", Game602GateSence::createScene, 35, 4, 5, 10, 20, 0.7f, 46, {0, 0, 0}, {41, 47, 53, 59},
         "btn_fallback.png", "ball_selected.png", "game602_bgmusic_gate.mp3"},
        {"665", Game665GateSence::createScene, 35, 3, 5, 10, 20, 0.8f, 46, {255, 255, 255}, {45, 50, 55},
         "game665_btn_fallback.png", "ball_selected2.png", "game665_bgmusic_gate.mp3"},
        {"666", Game666GateSence::createScene, 35, 6, 5, 10, 20, 0.35f, 46, {255, 255, 255},
         {35, 41, 47, 53, 59, 65}, "game666_btn_fallback.png", "ball_selected.png", "game666_bgmusic_gate.mp3"},
        {"667", Game667GateSence::createScene, 28, 3, 4, 14, 24, 0.7f, 50, {0, 0, 0}, {44, 50, 56},
         "btn_fallback.png", "ball_selected.png", "game667_bgmusic_gate.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        test::TestGame game;
        // On the middle of three pages or more, both arrows show.
        LevelSelectLayer* page = open(game, c.opener, 2);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(game.scene(), std::string("Game") + c.game + "GateSence");
        EXPECT_TRUE(contains(game.audio(), std::string("music-play ") + c.music + " loop"));
        EXPECT_NE(game.spriteShowing(std::string("game") + c.game + "_gatebg.png"), nullptr);
        EXPECT_EQ(page->getBackButton()->getTexture()->getPath(), c.back);
        EXPECT_EQ(page->getPageCount(), c.pages);

        const auto& icons = page->getGateIcons();
        // Stops here on a wrong count, because the loop below indexes up to perPage.
        ASSERT_EQ(int(icons.size()), c.perPage);
        for (int k = 1; k <= c.perPage; ++k) {
            const Sprite* icon = icons[size_t(k - 1)];
            // k counts from 1 on the page. For 602, k = 7 gives column 1 and row 1, so x = 4.8 *
            // 30 = 144 and y = 8 * 70 = 560.
            const int column = (k - 1) % c.columns, row = (k - 1) / c.columns;
            // 4.8 and 8.0 are one percent of the 480 by 800 window.
            EXPECT_FLOAT_EQ(icon->getPositionX(), 4.8f * (c.x0 + c.dx * float(column))) << k;
            EXPECT_FLOAT_EQ(icon->getPositionY(), 8.0f * (80 - 10 * float(row))) << k;
            EXPECT_FLOAT_EQ(icon->getScaleX(), c.iconScale) << k;
            EXPECT_TRUE(icon->getTexture() && icon->getTexture()->isAntiAlias()) << k;
        }

        std::vector<float> ballX;
        for (const char* picture : {"ball.png", c.currentBall})
            for (Sprite* s : game.spritesShowing(picture)) ballX.push_back(s->getPositionX() / 4.8f);
        std::sort(ballX.begin(), ballX.end());
        ASSERT_EQ(ballX.size(), c.ballX.size());
        // The division back to percentages can leave a rounding error, hence a tolerance instead
        // of an exact comparison.
        for (size_t i = 0; i < ballX.size(); ++i) EXPECT_NEAR(ballX[i], c.ballX[i], 1e-4) << i;
        ASSERT_NE(game.spriteShowing(c.currentBall), nullptr);
        // Index 1 is the second ball from the left, the one for the open page 2.
        EXPECT_NEAR(game.spriteShowing(c.currentBall)->getPositionX() / 4.8f, c.ballX[1], 1e-4);

        // Every level of page 2 is closed on a fresh installation: no numbers. Page 1
        // shows "1" in the game's font size and colour.
        EXPECT_TRUE(game.labels().empty());
        // From here on `page` and `icons` belong to the replaced scene and are not used again.
        engine::Director::getInstance()->replaceScene(c.opener(1, false));
        game.frames(1);
        engine::Label* one = nullptr;
        // Takes the last label among the layer's direct children. Level 1 is the one open level,
        // so the search ends on its number.
        for (engine::Node* n : game.layer()->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n)) one = l;
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->getString(), "1");
        EXPECT_EQ(one->getSystemFontName(), "Arial");
        EXPECT_FLOAT_EQ(one->getSystemFontSize(), c.fontSize);
        // The label is drawn at half its font size, so 46 appears as 23 and 50 as 25.
        EXPECT_FLOAT_EQ(one->getScaleX(), 0.5f);
        // The text colour carries an alpha value that the table does not list, so just red, green
        // and blue are compared.
        const engine::Color4B colour = one->getTextColor();
        EXPECT_EQ(engine::Color3B(colour.r, colour.g, colour.b), c.colour);
    }
}
