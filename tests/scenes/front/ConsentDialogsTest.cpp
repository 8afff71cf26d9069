// The consent dialogs over the main menu: the first-start check, the answers that reach
// the Java side, the way out through the second dialog, the policy links, and the menu's
// buttons held inert while a dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DeploymentSettings.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/MenuSence.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace {

using Calls = std::vector<std::string>;

// The cast yields null when the running layer is not the menu, so this is called once
// runUntilScene has reached "MenuSence". The result describes the menu running at that moment;
// after a scene change it has to be fetched again.
MenuSence* menuOf(test::TestGame& game) { return dynamic_cast<MenuSence*>(game.layer()); }

// Taking the calls also empties the shared record, so each use sees only what was sent since the
// last one. Tests that compare after each pass of a loop depend on this.
Calls javaCalls() { return engine::RecordingJavaBridge::shared().takeCalls(); }

// A start of the app on the given writable directory, up to the running menu (the
// consent counter as that directory holds it).
void startApp(test::TestGame& game, const std::string& dataDir) {
    host::HostOptions options;
    options.dataDir = dataDir;
    game.boot(options);
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
}

// The ten nodes that make up the first dialog. Tests expect a visible count of 10 or 0, so a node
// added to the dialog has to be added here and in those counts.
std::vector<engine::Node*> firstDialogNodes(MenuSence* m) {
    return {m->firstBlackBg,     m->firstDialogBg, m->firstTitleLabel,    m->firstContentLabel, m->viewLinksLabel,
            m->privacyLinkLabel, m->andLabel,      m->agreementLinkLabel, m->firstCancelButton, m->firstOkButton};
}

// The six nodes of the second dialog; the expected counts are 6 when it is open and 0 when it is
// closed.
std::vector<engine::Node*> secondDialogNodes(MenuSence* m) {
    return {m->secondBlackBg,      m->secondDialogBg, m->secondTitleLabel,
            m->secondContentLabel, m->secondExitButton, m->secondOkButton};
}

int visibleCount(const std::vector<engine::Node*>& nodes) {
    int n = 0;
    // The condition groups as (node && node->isVisible()), so a null member counts as not visible
    // instead of crashing. A missing node therefore shows up as a count that is too low.
    for (engine::Node* node : nodes) n += node && node->isVisible() ? 1 : 0;
    return n;
}

// One user action each. ACCEPT and DECLINE press buttons of the first dialog; ACCEPT_AFTER_ALL and
// LEAVE press buttons of the second, so they need a DECLINE before them. BACK works in either
// dialog.
enum class Step { ACCEPT, DECLINE, ACCEPT_AFTER_ALL, LEAVE, BACK };

// One path through the dialogs and what it leaves behind. The stored counter links the two starts:
// only leaving through the second dialog puts it back to 0, and that is the one case where the
// next start asks again.
struct ConsentCase {
    const char* name;
    std::vector<Step> steps;
    // Compared as a whole, so order and number count too; empty means that no answer was sent, as
    // with the back key.
    Calls answers;          // what reached the Java side
    int counter;            // "appUseTime_new" afterwards
    bool ends;              // the app ended
    bool dialogNextStart;   // the next start of the app opens the first dialog
};

}  // namespace

// The counter already stands at 1 while the dialog is open and unanswered: building the menu
// raises it, not the answer.
TEST(ConsentDialogs, FirstStartOpensTheFirstDialogOverTheMenuAndCountsTheBuild) {
    test::TestGame game;
    game.boot();
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    MenuSence* menu = menuOf(game);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->firstDialogShown);
    EXPECT_FALSE(menu->secondDialogShown);
    EXPECT_EQ(visibleCount(firstDialogNodes(menu)), 10);
    EXPECT_EQ(visibleCount(secondDialogNodes(menu)), 0);
    // All parts share one z-order, so among themselves they are not separated by it.
    for (engine::Node* node : firstDialogNodes(menu)) EXPECT_EQ(node->getLocalZOrder(), 5);
    EXPECT_EQ(game.kv("appUseTime_new"), 1);
    // Texts from the text table in black "Arial"; the body in its 690 x 500 box.
    EXPECT_EQ(menu->firstTitleLabel->getString(), "Privacy and Terms");
    EXPECT_EQ(menu->firstContentLabel->getSystemFontName(), "Arial");
    EXPECT_EQ(menu->firstContentLabel->getDimensions().width, 690);
    EXPECT_EQ(menu->firstContentLabel->getDimensions().height, 500);
    EXPECT_EQ(menu->secondContentLabel->getDimensions().height, 200);
    // One sum checks three colour channels: components that cannot be negative add up to 0 only
    // when each of them is 0, which is black.
    EXPECT_EQ(menu->privacyLinkLabel->getTextColor().r + menu->privacyLinkLabel->getTextColor().g +
                  menu->privacyLinkLabel->getTextColor().b,
              0);
    EXPECT_TRUE(javaCalls().empty());
}

TEST(ConsentDialogs, StateTable) {
    const ConsentCase cases[] = {
        {"accept", {Step::ACCEPT}, {"isUserAgreeYszc true"}, 1, false, false},
        {"decline then leave", {Step::DECLINE, Step::LEAVE}, {"isUserAgreeYszc false"}, 0, true, true},
        {"decline then accept", {Step::DECLINE, Step::ACCEPT_AFTER_ALL}, {"isUserAgreeYszc true"}, 1, false, false},
        {"back key in the first dialog", {Step::BACK}, {}, 1, true, false},
        {"back key in the second dialog", {Step::DECLINE, Step::BACK}, {}, 1, true, false},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both starts below use this directory, so the second reads what the first stored. It is
        // declared before the games and so outlives them, since locals are destroyed in reverse
        // order.
        TempDir data;
        test::TestGame game;
        startApp(game, data.path());
        MenuSence* menu = menuOf(game);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->firstDialogShown);
        // Drops whatever was recorded up to here, so that the comparison after the steps covers
        // the steps alone.
        javaCalls();
        for (Step step : c.steps) {
            switch (step) {
                case Step::ACCEPT:
                    game.tapNode(menu->firstOkButton);
                    break;
                case Step::DECLINE:
                    game.tapNode(menu->firstCancelButton);
                    // Declining swaps the dialogs: all six nodes of the second appear and all ten
                    // of the first go. It sends no answer yet; the table expects just one answer
                    // after a decline, from the second dialog's button.
                    EXPECT_TRUE(menu->secondDialogShown);
                    EXPECT_EQ(visibleCount(secondDialogNodes(menu)), 6);
                    EXPECT_EQ(visibleCount(firstDialogNodes(menu)), 0);
                    break;
                case Step::ACCEPT_AFTER_ALL:
                    game.tapNode(menu->secondOkButton);
                    break;
                case Step::LEAVE:
                    game.tapNode(menu->secondExitButton);
                    EXPECT_FALSE(game.ended()) << "the app ends 0.2 s later, not at once";
                    game.wait(0.1f);  // with the tap's two frames, 0.15 s since the touch
                    EXPECT_FALSE(game.ended());
                    // Brings the time since the touch from 0.15 s to 0.25 s, past the 0.2 s delay,
                    // so the final check of game.ended() sees the app ended.
                    game.wait(0.1f);
                    break;
                case Step::BACK:
                    game.back();
                    EXPECT_TRUE(game.ended()) << "the back key ends the app at once";
                    break;
            }
        }
        EXPECT_EQ(javaCalls(), c.answers);
        // Objects the bridge handed out for the calls must all have been released again, whichever
        // path was taken.
        EXPECT_EQ(engine::RecordingJavaBridge::shared().liveObjects(), 0);
        EXPECT_EQ(game.kv("appUseTime_new"), c.counter);
        EXPECT_EQ(game.ended(), c.ends);
        if (!c.ends) {
            EXPECT_FALSE(menu->firstDialogShown || menu->secondDialogShown);
            EXPECT_EQ(visibleCount(firstDialogNodes(menu)) + visibleCount(secondDialogNodes(menu)), 0);
        }
        // The first game has to be down before the next one starts, since both use the same
        // directory and shared engine state such as the Java bridge.
        game.shutdown();

        test::TestGame next;
        startApp(next, data.path());
        EXPECT_EQ(menuOf(next)->firstDialogShown, c.dialogNextStart);
        // The new menu counts itself on top of the stored value: after "decline then leave" 0
        // becomes 1 and the dialog opens, in the other cases 1 becomes 2 and it stays closed.
        EXPECT_EQ(next.kv("appUseTime_new"), c.counter + 1);
    }
}

TEST(ConsentDialogs, MenuButtonsAreInertWhileADialogIsOpen) {
    test::TestGame game;
    game.boot();
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    MenuSence* menu = menuOf(game);
    ASSERT_TRUE(menu->firstDialogShown);
    // Empties the sound record, so that the check for silence below covers only the three taps
    // that follow.
    game.audio();
    game.tapNode(game.spriteShowing("btn_start1.png"));
    game.tapNode(game.spriteShowing("btn_exit.png"));
    game.tap(50, 35);  // inside the dialog, on none of its buttons
    // Gives a scene change or an exit that was wrongly started a few frames to show itself before
    // the checks.
    game.frames(4);
    EXPECT_EQ(game.scene(), "MenuSence");
    EXPECT_FALSE(game.ended());
    EXPECT_TRUE(menu->firstDialogShown);
    EXPECT_TRUE(game.audio().empty()) << "no button sound for a tap the dialog ignores";

    // The same taps are repeated with the second dialog open, because the menu has to stay inert
    // under both.
    game.tapNode(menu->firstCancelButton);
    game.tapNode(game.spriteShowing("btn_start1.png"));
    game.tapNode(game.spriteShowing("btn_exit.png"));
    game.frames(4);
    EXPECT_EQ(game.scene(), "MenuSence");
    EXPECT_FALSE(game.ended());
    EXPECT_TRUE(menu->secondDialogShown);
    // Declining alone reports nothing to the Java side; "false" goes out only when the player
    // leaves.
    EXPECT_TRUE(javaCalls().empty());
}

TEST(ConsentDialogs, EitherLeftEntryButtonReopensTheFirstDialog) {
    test::TestGame game;
    game.bootToMenu();  // consent given before: no dialog
    MenuSence* menu = menuOf(game);
    ASSERT_FALSE(menu->firstDialogShown);
    EXPECT_EQ(visibleCount(firstDialogNodes(menu)), 0);
    // Both entries lead to the same dialog, and accepting it again sends the answer again, once
    // per pass. The first pass must end with the dialog closed, or the second entry would be
    // inert.
    for (engine::Sprite* entry : {menu->privacyEntryButton, menu->agreementEntryButton}) {
        game.audio();
        game.tapNode(entry);
        EXPECT_TRUE(menu->firstDialogShown);
        EXPECT_EQ(visibleCount(firstDialogNodes(menu)), 10);
        EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect ef_btn.mp3"}));
        game.tapNode(menu->firstOkButton);
        EXPECT_FALSE(menu->firstDialogShown);
        EXPECT_EQ(javaCalls(), Calls{"isUserAgreeYszc true"});
    }
    EXPECT_EQ(game.kv("appUseTime_new"), 2);  // reopening does not count as a build
}

TEST(ConsentDialogs, LinksOpenThePolicyPagesOnTheConfiguredHostAndKeepTheDialogOpen) {
    struct LinkCase {
        const char* host;
        std::vector<std::string> urls;  // privacy link, then agreement link
    };
    // The second host ends in a slash, and the expected address still has a single slash before
    // "html". Both http and https are accepted; for the last four hosts the empty list means that
    // no page opens.
    const LinkCase cases[] = {
        {"https://policy.example.org",
         {"https://policy.example.org/html/yszc/yszc_pimoquarel.html",
          "https://policy.example.org/html/yhxy/yhxy_pimoquastel.html"}},
        {"http://policy.example.org/",
         {"http://policy.example.org/html/yszc/yszc_pimoquarel.html",
          "http://policy.example.org/html/yhxy/yhxy_pimoquastel.html"}},
        {"", {}},  // the generated pack: not configured
        {"javascript:alert(1)//", {}},
        {"file:///etc", {}},
        {"policy.example.org", {}},  // no scheme: not an http address
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.host);
        test::TestGame game;
        game.boot();
        // Set after the boot and before the menu runs, then reset at the end of the pass so that
        // the next case starts from the configured value.
        DeploymentSettings::setOverride(DeploymentSettings::kPolicyHost, c.host);
        ASSERT_TRUE(game.runUntilScene("MenuSence"));
        MenuSence* menu = menuOf(game);
        game.audio();
        game.tapNode(menu->privacyLinkLabel);
        game.tapNode(menu->agreementLinkLabel);
        // One comparison covers both taps, so it also checks that the privacy page comes first and
        // that nothing else was opened.
        EXPECT_EQ(game.host().takeOpenedUrls(), c.urls);
        EXPECT_TRUE(menu->firstDialogShown);
        EXPECT_EQ(visibleCount(firstDialogNodes(menu)), 10);
        // The sound belongs to the tap, not to the page: two are expected even for a host that
        // opens nothing.
        EXPECT_EQ(game.audio().size(), 2u) << "each link plays the button sound";
        game.tapNode(menu->firstOkButton);  // still usable
        EXPECT_EQ(javaCalls(), Calls{"isUserAgreeYszc true"});
        game.shutdown();
        DeploymentSettings::reset();
    }
}

// The second dialog is checked without being opened, which requires its nodes to exist and be
// placed as soon as the menu is built.
TEST(ConsentDialogs, DialogNodesFollowTheLayoutRuleOnALargerWindow) {
    test::TestGame game;
    host::HostOptions options;
    options.width = 720;
    options.height = 1280;
    game.boot(options);
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    MenuSence* m = menuOf(game);
    struct Place {
        engine::Node* node;
        float x, y, scaleX, scaleY;  // % of the window, design scale factors
    };
    const Place places[] = {
        {m->firstDialogBg, 50, 40, 0.75f, 0.4f},      {m->firstContentLabel, 51, 33, 0.5f, 0.5f},
        {m->privacyLinkLabel, 44, 31, 0.5f, 0.5f},    {m->agreementLinkLabel, 68, 31, 0.5f, 0.5f},
        {m->firstCancelButton, 32, 22, 0.5f, 0.5f},   {m->firstOkButton, 68, 22, 0.5f, 0.5f},
        {m->secondDialogBg, 50, 40, 0.75f, 0.25f},    {m->secondTitleLabel, 50, 48, 0.5f, 0.5f},
        {m->secondExitButton, 32, 31, 0.5f, 0.5f},    {m->secondOkButton, 68, 31, 0.5f, 0.5f},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.node, nullptr);
        // 7.2 and 12.8 are one percent of 720 and 1280. The first OK button at 68 and 22 percent
        // thus sits at 489.6 and 281.6.
        EXPECT_FLOAT_EQ(p.node->getPositionX(), 7.2f * p.x);
        EXPECT_FLOAT_EQ(p.node->getPositionY(), 12.8f * p.y);
        // Width and height scale separately, by 1.5 and 1.6, which is 720 / 480 and 1280 / 800.
        // The first dialog's background goes from 0.75 x 0.4 to 1.125 x 0.64.
        EXPECT_FLOAT_EQ(p.node->getScaleX(), 1.5f * p.scaleX);
        EXPECT_FLOAT_EQ(p.node->getScaleY(), 1.6f * p.scaleY);
    }
}

TEST(ConsentDialogs, AfterAcceptingTheMenuRebuiltInTheSameRunShowsNoDialog) {
    test::TestGame game;
    game.boot();
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    game.tapNode(menuOf(game)->firstOkButton);
    game.tapNode(game.spriteShowing("btn_start1.png"));
    ASSERT_TRUE(game.runUntilScene("GateSence"));
    game.back();
    ASSERT_TRUE(game.runUntilScene("MenuSence"));
    // This is a second menu, so it is fetched anew. It was built with the counter at 1 and raised
    // it to 2, which is why no dialog opens.
    EXPECT_FALSE(menuOf(game)->firstDialogShown);
    EXPECT_EQ(visibleCount(firstDialogNodes(menuOf(game))), 0);
    EXPECT_EQ(game.kv("appUseTime_new"), 2);
    // The record covers the whole run, so a single entry shows that coming back to the menu does
    // not send the answer again.
    EXPECT_EQ(javaCalls(), Calls{"isUserAgreeYszc true"});
}
