// The feedback form: the send button follows the box, what reaches the server (one form
// value that decodes back to the typed text, 500 characters at most), the dialog at once in
// every case, the ways out before and after sending, and the outbox that keeps a text the
// server has not taken: server down, server failing, the form left before the answer, no
// server at all.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/net/FormEncoding.h"
#include "engine/net/HttpClient.h"
#include "scenes/services/CommentSence.h"
#include "tests/scenes/services/FormsFixture.h"

namespace {
// Points for game.tap, shared by the tests below. They follow the layout of the form and its
// dialog, so moving a button there means changing them here.
constexpr float kBoxX = 50, kBoxY = 55;
constexpr float kSendX = 30, kSendY = 37;
constexpr float kCancelX = 82, kCancelY = 37;  // on the cancel button, clear of the dialog's
constexpr float kBackPictureX = 10, kBackPictureY = 7;
constexpr float kDialogBackX = 50, kDialogBackY = 40;
}  // namespace

using CommentSenceTest = FormsTest;

TEST_F(CommentSenceTest, TheSendButtonIsEnabledOnlyWhileTheBoxHoldsText) {
    start("");
    // Empties the log of the start, so that the first line read next belongs to opening the form.
    game.audio();
    openFeedback();
    EXPECT_EQ(game.audio().front(), "effect ef_btn.mp3");  // the menu entry's sound
    ASSERT_NE(sendButton(), nullptr);
    EXPECT_FALSE(sendButton()->isEnabled());
    EXPECT_EQ(game.labels(), (std::vector<std::string>{"Tell us what you think..."}));  // the placeholder
    // The box has to be tapped before it takes typed text.
    game.tap(kBoxX, kBoxY);
    type("a");
    EXPECT_TRUE(sendButton()->isEnabled());
    // The typed text takes the place of the placeholder; the two are not shown together.
    EXPECT_EQ(game.labels(), (std::vector<std::string>{"a"}));
    backspace();
    EXPECT_FALSE(sendButton()->isEnabled());
    game.tap(kSendX, kSendY);  // greyed: nothing is sent
    // A send brings up the dialog even with no server, so its absence shows that the greyed button
    // did nothing.
    EXPECT_FALSE(dialogShown());
}

TEST_F(CommentSenceTest, TheTextReachesTheServerAsOneFormValueThatDecodesBackToIt) {
    test::LoopbackServer server;
    start(server.url());
    // Plain text, then the characters that have a meaning of their own in a form body together
    // with a line break, then text of several bytes per character.
    const std::string texts[] = {
        "hello",
        "a & b = c + d % e\nsecond line",
        "\xE5\xA5\xBD\xE7\x8E\xA9\xEF\xBC\x8C\xE8\xB0\xA2\xE8\xB0\xA2",  // 好玩，谢谢
    };
    // The server keeps its requests over all rounds, so the count to wait for grows by one each
    // time and back() is the newest.
    size_t sent = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        openFeedback();
        game.tap(kBoxX, kBoxY);
        type(text);
        game.tap(kSendX, kSendY);
        EXPECT_TRUE(dialogShown());
        // Button and box are both locked once the text is on its way, so it can be neither sent
        // twice nor changed.
        EXPECT_FALSE(sendButton()->isEnabled());
        EXPECT_FALSE(editBox()->isEnabled());
        ASSERT_TRUE(server.waitForRequests(++sent));
        const test::ReceivedRequest got = server.received().back();
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.path, "/app/addComment.php");
        EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
        // The key is spelled "packge" on the wire; the form and this test have to agree on it.
        EXPECT_EQ(got.body, "packge=com.varo.tunelore&comment=" + engine::formEncode(text));
        std::string comment, package;
        EXPECT_TRUE(test::formValue(got.body, "comment", comment));
        EXPECT_TRUE(test::formValue(got.body, "packge", package));
        EXPECT_EQ(comment, text);
        EXPECT_EQ(package, "com.varo.tunelore");
        // "packge=com.varo.tunelore" is 24 characters long, so the one separator is at index 24
        // and the search starts behind it.
        EXPECT_EQ(got.body.find('&', 25), std::string::npos);  // the text adds no field
        // Back to the menu, because the next round opens the form from there.
        game.tap(kDialogBackX, kDialogBackY);
        ASSERT_TRUE(inMenu());
    }
    EXPECT_TRUE(ServiceOutbox::instance()->waiting().empty());  // every one taken
    EXPECT_TRUE(outboxFile().empty());
}

TEST_F(CommentSenceTest, FiveHundredCharactersGoOutAndTheFiveHundredAndFirstIsRefused) {
    test::LoopbackServer server;
    start(server.url());
    openFeedback();
    game.tap(kBoxX, kBoxY);
    std::string typed;
    // 501 characters make 1002 bytes. A limit that counted bytes would stop at 250 characters,
    // which the length check below would catch.
    for (int i = 0; i < 501; ++i) typed += "\xC3\xA9";  // é, two bytes each
    type(typed);
    EXPECT_EQ(editBox()->getLength(), 500u);
    game.tap(kSendX, kSendY);
    ASSERT_TRUE(server.waitForRequests(1));
    std::string comment;
    ASSERT_TRUE(test::formValue(server.received()[0].body, "comment", comment));
    // 500 characters of two bytes each are the first 1000 bytes, so the cut falls between two
    // characters.
    EXPECT_EQ(comment, typed.substr(0, 1000));
}

TEST_F(CommentSenceTest, AfterSendingOnlyTheDialogsBackAndTheBackKeyLeave) {
    test::LoopbackServer server;
    start(server.url());
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "dialog's back button");
        openFeedback();
        game.tap(kBoxX, kBoxY);
        type("x");
        game.tap(kSendX, kSendY);
        // These two taps leave the form before sending; with the dialog up they must do nothing.
        game.tap(kCancelX, kCancelY);
        game.tap(kBackPictureX, kBackPictureY);
        // Gives a scene change time to show, had one of the taps started it.
        game.frames(2);
        EXPECT_EQ(game.scene(), "CommentSence");
        EXPECT_TRUE(dialogShown());
        if (byKey)
            game.back();
        else
            game.tap(kDialogBackX, kDialogBackY);
        EXPECT_TRUE(inMenu());
    }
}

TEST_F(CommentSenceTest, BeforeSendingCancelTheBackPictureAndTheBackKeyLeave) {
    start("");
    // Each way out is a closure, so that the loop can open a new form and then leave it by that
    // way.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"cancel", [&] { game.tap(70, 37); }},
        {"back picture", [&] { game.tap(kBackPictureX, kBackPictureY); }},
        {"back key", [&] { game.back(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.first);
        openFeedback();
        way.second();
        EXPECT_TRUE(inMenu());
    }
}

TEST_F(CommentSenceTest, WithTheServerDownTheTextWaitsOnDiskAndGoesOutAtTheNextStart) {
    start(downServer());
    openFeedback();
    game.tap(kBoxX, kBoxY);
    type("kept for later");
    game.tap(kSendX, kSendY);
    EXPECT_TRUE(dialogShown());
    // On disk before anything else happens: a process killed now loses nothing.
    ASSERT_EQ(outboxFile().size(), 1u);
    game.frames(2);
    ASSERT_EQ(ServiceOutbox::instance()->waiting().size(), 1u);
    // The failed request has been counted as one try and its text kept.
    EXPECT_EQ(ServiceOutbox::instance()->waiting()[0].tries, 1);

    test::LoopbackServer server;
    // The start alone has to send the saved text; no form is opened in this second run.
    restart(server.url());
    ASSERT_TRUE(server.waitForRequests(1));
    std::string comment;
    EXPECT_TRUE(test::formValue(server.received()[0].body, "comment", comment));
    EXPECT_EQ(comment, "kept for later");
    // The file is cleared when the server's answer is handled, which takes frames after the
    // request has arrived.
    game.frames(2);
    EXPECT_TRUE(outboxFile().empty());
    EXPECT_EQ(server.received().size(), 1u);  // sent once
}

TEST_F(CommentSenceTest, AFailingServerGetsTheTextAgainOnceItsWaitIsOver) {
    test::LoopbackServer server;
    server.setStatus(500);
    start(server.url());
    openFeedback();
    game.tap(kBoxX, kBoxY);
    type("try again");
    game.tap(kSendX, kSendY);
    game.frames(2);
    // An answer with status 500 counts as not taken, so the text stays in the outbox although the
    // server has received it.
    ASSERT_EQ(ServiceOutbox::instance()->waiting().size(), 1u);

    // Opening a form again at once sends nothing: the request waits out its back-off.
    server.setStatus(200);
    game.back();
    ASSERT_TRUE(inMenu());
    // Opening a different form also gives the outbox a chance to send, so the back-off has to hold
    // there too.
    openAccountDeletion();
    game.frames(2);
    EXPECT_EQ(server.received().size(), 1u);
    game.back();
    ASSERT_TRUE(inMenu());
    // Once the first back-off has passed, opening a form sends the waiting text again.
    game.wait(float(ServiceOutbox::kFirstBackoffSeconds));
    openFeedback();
    game.frames(2);
    ASSERT_EQ(server.received().size(), 2u);
    // The repeat is the same body byte for byte, encoded text included.
    EXPECT_EQ(server.received()[1].body, server.received()[0].body);
    EXPECT_TRUE(ServiceOutbox::instance()->waiting().empty());
    EXPECT_TRUE(outboxFile().empty());
}

TEST_F(CommentSenceTest, AnAnswerAfterTheFormWasLeftAndDestroyedIsHandledSafely) {
    test::LoopbackServer server;
    server.hold();
    // The server holds its answer back, so the game must run its frames without waiting for it.
    start(server.url(), /*waitForHttp=*/false);
    openFeedback();
    game.tap(kBoxX, kBoxY);
    type("late answer");
    game.tap(kSendX, kSendY);
    // The request has to be at the server before the form is left, otherwise the answer would not
    // be the late one that is meant.
    ASSERT_TRUE(server.waitForRequests(1));
    game.back();
    ASSERT_TRUE(inMenu());
    game.frames(2);  // the form and its scene are gone
    server.release();
    // The answer comes in real time from another thread, so the loop sleeps between frames. It
    // gives up after 400 rounds of 5 ms, about two seconds.
    for (int i = 0; i < 400 && !ServiceOutbox::instance()->waiting().empty(); ++i) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again because the loop also ends when its rounds run out.
    EXPECT_TRUE(ServiceOutbox::instance()->waiting().empty());
    EXPECT_EQ(game.scene(), "MenuSence");
}

TEST_F(CommentSenceTest, WithNoServerConfiguredNothingIsSentTheDialogShowsAndTheTextWaits) {
    start("");
    openFeedback();
    game.tap(kBoxX, kBoxY);
    type("nowhere to go");
    game.tap(kSendX, kSendY);
    game.frames(2);
    EXPECT_TRUE(dialogShown());
    // No request was even handed to the HTTP client, while the text is still saved for a later
    // start.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_EQ(outboxFile().size(), 1u);
}
