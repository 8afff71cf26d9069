// The account-deletion request: exactly its body, the dialog at once, and the ways out
// before and after confirming.
#include <gtest/gtest.h>

#include "scenes/services/DelAccountSence.h"
#include "tests/scenes/services/FormsFixture.h"

namespace {
// Tap points are percentages of the design size, not pixels. The form's two buttons share the row
// at 13, and the dialog's button sits at 40, clear of both.
constexpr float kConfirmX = 30, kConfirmY = 13;
constexpr float kBackX = 70, kBackY = 13;
constexpr float kDialogBackX = 50, kDialogBackY = 40;
}  // namespace

using DelAccountSenceTest = FormsTest;

TEST_F(DelAccountSenceTest, ConfirmPostsExactlyTheDeletionBodyAndShowsTheDialogAtOnce) {
    test::LoopbackServer server;
    start(server.url());
    openAccountDeletion();
    EXPECT_TRUE(sendButton()->isEnabled());
    EXPECT_FALSE(game.labels().empty());  // the explanation
    game.tap(kConfirmX, kConfirmY);
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(sendButton()->isEnabled());
    ASSERT_TRUE(server.waitForRequests(1));
    // The ASSERT above ends the test if nothing arrived, so index 0 exists here. received() hands
    // back a copy taken under the server's lock.
    const test::ReceivedRequest got = server.received()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/app/delAccount.php");
    EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got.body, "packge=com.varo.tunelore");
}

TEST_F(DelAccountSenceTest, AfterConfirmingOnlyTheDialogsBackAndTheBackKeyLeave) {
    test::LoopbackServer server;
    start(server.url());
    // Both passes share one booted game and one server, so the second pass can open the form only
    // because the first ended in the menu.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "dialog's back button");
        openAccountDeletion();
        game.tap(kConfirmX, kConfirmY);
        // With the dialog up, these two taps aim at the form's own buttons underneath; they must
        // neither leave the scene nor send again.
        game.tap(kBackX, kBackY);
        game.tap(kConfirmX, kConfirmY);
        game.frames(2);
        EXPECT_EQ(game.scene(), "DelAccountSence");
        if (byKey)
            game.back();
        else
            game.tap(kDialogBackX, kDialogBackY);
        EXPECT_TRUE(inMenu());
    }
    // Confirm is tapped twice per pass, four times in all, yet two requests are expected: the tap
    // under the dialog must not count.
    EXPECT_EQ(server.received().size(), 2u);  // one request per confirm
}

TEST_F(DelAccountSenceTest, BeforeConfirmingTheBackButtonAndTheBackKeyLeave) {
    start("");
    for (const bool byKey : {false, true}) {
        openAccountDeletion();
        if (byKey)
            game.back();
        else
            game.tap(kBackX, kBackY);
        EXPECT_TRUE(inMenu());
    }
    // outboxFile() gives an empty list both when the file holds no "requests" entry and when that
    // entry is empty.
    EXPECT_TRUE(outboxFile().empty());
}
