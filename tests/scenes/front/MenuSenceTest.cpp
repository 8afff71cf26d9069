// The main menu: what it shows, the title chain, the fireworks, the music rule, and the
// ways out of the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestGame.h"

namespace {

bool anyEffect(const std::vector<std::string>& audio) {
    // The space after the word matters: it keeps "effects-stop", which is a stop call and not a
    // sound, from counting.
    return std::any_of(audio.begin(), audio.end(), [](const std::string& a) { return a.rfind("effect ", 0) == 0; });
}

}  // namespace

TEST(MenuSence, ShowsEveryElementAndPlaysTheMenuMusicLooped) {
    test::TestGame game;
    game.bootToMenu();
    // Exactly one of each, so a picture added twice fails just as a missing one does.
    for (const char* picture : {"menubg.png", "btn_exit.png", "btn_start1.png", "sunshine.png", "title_1.png",
                                "title_2.png", "title_3.png", "comment_showbtn.png", "del_account.png",
                                "yszc_showbtn1.png", "yszc_showbtn2.png"})
        EXPECT_EQ(game.spritesShowing(picture).size(), 1u) << picture;
    const auto audio = game.audio();
    EXPECT_NE(std::find(audio.begin(), audio.end(), "music-play bgmusic_menu.mp3 loop"), audio.end());
}

TEST(MenuSence, LayoutRuleStretchesToTheWindow) {
    test::TestGame game;
    host::HostOptions options;
    options.width = 720;
    options.height = 1280;
    game.bootToMenu(options);
    engine::Sprite* exit = game.spriteShowing("btn_exit.png");
    ASSERT_NE(exit, nullptr);
    // The layout is made for 480 x 800. Here 72 is 10% of the width 720 and 89.6 is 7% of the
    // height 1280, while the scales are 720 / 480 = 1.5 and 1280 / 800 = 1.6, each axis on its
    // own.
    EXPECT_FLOAT_EQ(exit->getPositionX(), 72.0f);
    EXPECT_FLOAT_EQ(exit->getPositionY(), 89.6f);
    EXPECT_FLOAT_EQ(exit->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(exit->getScaleY(), 1.6f);
    // Uniform scale: the start button's single scale is W / 480 * 0.8 (before its pulse).
    engine::Sprite* start = game.spriteShowing("btn_start1.png");
    ASSERT_NE(start, nullptr);
    // The pulse changes the scale from frame to frame, so the two axes are compared with each
    // other and not with the fixed value 1.2.
    EXPECT_EQ(start->getScaleX(), start->getScaleY());
}

TEST(MenuSence, TheExitButtonEndsTheAppWithoutASound) {
    test::TestGame game;
    game.bootToMenu();
    // Drops what was logged up to here, so that only a sound made by the tap can fail the check.
    game.audio();
    game.tapNode(game.spriteShowing("btn_exit.png"));
    EXPECT_TRUE(game.ended());
    EXPECT_FALSE(anyEffect(game.audio()));
}

TEST(MenuSence, TheBackKeyEndsTheAppAndOtherKeysDoNot) {
    test::TestGame game;
    game.bootToMenu();
    engine::Director::getInstance()->queueKey(engine::KeyCode::KEY_ENTER, false);
    // A queued key is handled when the next frame runs; without this step the check would come too
    // early to mean anything.
    game.frames(1);
    EXPECT_FALSE(game.ended());
    game.back();
    EXPECT_TRUE(game.ended());
}

TEST(MenuSence, ATouchOnNothingDoesNothing) {
    test::TestGame game;
    game.bootToMenu();
    game.audio();
    game.tap(50, 35);
    game.frames(2);
    EXPECT_FALSE(game.ended());
    EXPECT_EQ(game.scene(), "MenuSence");
    EXPECT_FALSE(anyEffect(game.audio()));
}

TEST(MenuSence, FireworksBurstEveryHalfSecondWithinTheirBand) {
    test::TestGame game;
    game.bootToMenu();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A burst is told by its place (a new sprite may reuse a removed one's memory).
    std::vector<std::pair<float, float>> seen;
    // At 40 frames a second this is six seconds, enough for about twelve bursts at one every half
    // second.
    for (int frame = 0; frame < 40 * 6; ++frame) {
        game.frames(1);
        int alive = 0;
        for (int i = 1; i <= 6; ++i) {
            for (engine::Sprite* s : game.spritesShowing("firework" + std::to_string(i) + ".png")) {
                ++alive;
                const float x = s->getPositionX() / win.width * 100, y = s->getPositionY() / win.height * 100;
                // The small margin allows for rounding when a position is turned back into a
                // percentage.
                EXPECT_GE(x, 5 - 1e-3);
                EXPECT_LE(x, 95 + 1e-3);
                EXPECT_GE(y, 40 - 1e-3);
                EXPECT_LE(y, 90 + 1e-3);
                // Only picture 1 is recorded, so a burst is counted once even when its picture
                // changes later. Comparing floats exactly works because a burst stays where it was
                // placed.
                if (i == 1 && std::find(seen.begin(), seen.end(), std::make_pair(x, y)) == seen.end())
                    seen.emplace_back(x, y);
            }
        }
        // The first frames are left out because the earliest bursts are still building up to the
        // steady number: 1.2 / 0.5 is 2.4, hence two or three.
        if (frame > 60) {  // 1.2 s a burst, a new one every 0.5 s: two or three burn at a time
            EXPECT_GE(alive, 2);
            EXPECT_LE(alive, 3);
        }
    }
    // Six seconds divided by 0.5 gives 12; the lower bound allows for one burst falling just
    // outside the watched time.
    EXPECT_GE(seen.size(), 11u);
    EXPECT_LE(seen.size(), 12u);
}

TEST(MenuSence, TitlePicturesPulseOneAtATimeInTheOrderOneTwoThreeOne) {
    test::TestGame game;
    game.boot();
    // Stops as soon as the menu is running, so the chain is watched from its first pulse.
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    std::vector<engine::Sprite*> titles;
    for (int n = 1; n <= 3; ++n) titles.push_back(game.spriteShowing("title_" + std::to_string(n) + ".png"));
    // Picture 2's scale serves as the resting scale of all three, so the test holds only while the
    // title pictures share one scale.
    const float rest = titles[1]->getScaleX();  // picture 1 has begun its pulse already
    std::vector<int> order;
    for (int frame = 0; frame < 40 * 5; ++frame) {
        game.frames(1);
        int pulsing = 0, which = 0;
        for (int n = 0; n < 3; ++n)
            if (std::fabs(titles[size_t(n)]->getScaleX() - rest) > 1e-4f) {
                ++pulsing;
                which = n + 1;
            }
        // None may be pulsing between two pulses, but two at once would mean the chain overlaps.
        EXPECT_LE(pulsing, 1);
        // A pulse lasts many frames but is added once, when the number changes. Frames in which
        // nothing pulses leave the list alone.
        if (which && (order.empty() || order.back() != which)) order.push_back(which);
    }
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 5)), (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST(MenuSence, MusicStartsOnlyWhileSoundIsOn) {
    test::TestGame game;
    game.boot();
    GameUtil::isSoundOpen = false;  // switched off before the menu builds
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    // The log has not been read since boot, so this covers the loading scene as well as the menu.
    for (const std::string& call : game.audio()) EXPECT_EQ(call.rfind("music-play", 0), std::string::npos) << call;
}
