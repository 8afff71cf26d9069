// The quiz scene of game 665: listening under the bar until the stop button or the end of
// the level's time, the fixed answers A to D and what a tap on them decides, the result
// panel with progress and its buttons, the stars of a right answer, and the way back.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenes/games/Game665GameSence.h"
#include "scenes/levels/Game665GateSence.h"
#include "tests/scenes/games/FourAnswerTestSupport.h"

using engine::Sprite;
using engine::Value;

namespace {

// The beginning shared by the star pictures' names, used to count the stars on screen whatever
// picture each one shows.
constexpr const char* kStars = "game665_anim_star_";

Game665GameSence* open(test::TestGame& game, int level, std::vector<std::pair<std::string, int>> keys = {},
                       std::vector<std::pair<std::string, Value>> texts = {}) {
    // The text entries are set before the scene is created, because it reads its level's record
    // from the table.
    return test::openQuiz<Game665GameSence>(game, Game665GameSence::createScene, level, std::move(keys),
                                            std::move(texts));
}

// Opens a level whose answers show at once (no listening time) and whose right answer is
// `right`.
Game665GameSence* openAnswering(test::TestGame& game, int level, int right,
                                std::vector<std::pair<std::string, int>> keys = {}) {
    const std::string n = std::to_string(level);
    // A listening time of 0 ends listening at once, and the two frames below let the answers
    // appear. The clip is paused by then, as after ordinary listening.
    Game665GameSence* quiz = open(game, level, std::move(keys),
                                  {{"game665_pausetime_" + n, Value(0)}, {"game665_right_" + n, Value(right)}});
    // A null scene is passed on without stepping, so that the caller's ASSERT reports it.
    if (quiz) game.frames(2);
    return quiz;
}

bool showsAnswers(const Game665GameSence* quiz) {
    // Both parts are needed: the list is empty while listening, and after an answer the four
    // sprites are still in it but hidden.
    return quiz->getAnswerSprites().size() == 4 && quiz->getAnswerSprites()[0]->isVisible();
}

}  // namespace

TEST(Game665GameSence, ListeningEndsOnceAtTheEndOfTheLevelsTimeOrAtTheStopButton) {
    for (const bool stopButton : {false, true}) {
        SCOPED_TRACE(stopButton ? "stop button" : "end of time");
        test::TestGame game;
        Game665GameSence* quiz = open(game, 1);
        ASSERT_NE(quiz, nullptr);
        // The time comes from the level's own record, so the test keeps working when the table
        // changes, as long as the value stays above 2.
        const int seconds = quiz->getJsonModel()->pausetime;
        ASSERT_GT(seconds, 2);
        // While listening a tap where answer A will be does nothing.
        game.tap(50, 38);
        game.frames(2);
        // The answers are not created until listening ends, so the tap has nothing to hit.
        EXPECT_TRUE(quiz->getAnswerSprites().empty());
        EXPECT_FALSE(quiz->isAnswered);

        if (stopButton) {
            game.tapNode(quiz->getMusicStopButton());
            game.frames(2);
        } else {
            // The two waits close in on the end of the time: up to here it must not have come, and
            // 0.4 s later it must be past.
            game.wait(float(seconds) - 0.2f);
            EXPECT_TRUE(quiz->getAnswerSprites().empty()) << "listening ended early";
            game.wait(0.4f);
        }
        ASSERT_TRUE(showsAnswers(quiz));
        EXPECT_FALSE(quiz->getMusicStopButton()->isVisible());
        // The full bar, long after the stop button, must not end listening a second time.
        game.wait(float(seconds) + 1);
        // A second end would show here as extra answer sprites, or below as a second music-pause.
        EXPECT_EQ(quiz->getAnswerSprites().size(), 4u);
        const auto audio = game.audio();
        EXPECT_EQ(test::countOf(audio, "music-pause"), 1u);  // paused, not stopped
        EXPECT_FALSE(test::has(audio, "music-stop"));
        // Only the button makes the click; time running out is silent.
        EXPECT_EQ(test::has(audio, "effect ef_btn.mp3"), stopButton);
    }
}

TEST(Game665GameSence, AfterTheStopButtonATapAtItsPlaceReachesAnswerD) {
    test::TestGame game;
    // D is made the right answer, so the success panel below can only come from a tap that reached
    // D.
    Game665GameSence* quiz = open(game, 1, {}, {{"game665_right_1", Value(4)}});
    ASSERT_NE(quiz, nullptr);
    // The place is noted while the button is still showing, because the second tap has to land on
    // the same spot after it is hidden. A hidden button that still took touches would swallow that
    // tap.
    const auto stopAt = game.percentOf(quiz->getMusicStopButton());
    game.tap(stopAt.first, stopAt.second);
    game.frames(2);
    ASSERT_TRUE(showsAnswers(quiz));
    game.tap(stopAt.first, stopAt.second);
    game.frames(2);
    EXPECT_TRUE(quiz->isAnswered);
    EXPECT_NE(game.spriteShowing("game665_result_success.png"), nullptr) << "D is right on this level";
}

TEST(Game665GameSence, TheAnswersAreAToDInOrderWithTheRecordsTexts) {
    test::TestGame game;
    Game665GameSence* quiz = openAnswering(game, 1, 1);
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(showsAnswers(quiz));
    const auto& labels = quiz->getAnswerLabels();
    // Heights in percent of the 800 window, from the top row down: 304, 216, 128 and 40.
    const float y[] = {38, 27, 16, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Tags run from 1 to 4, like the record's right answer, while the list and answer(i) count
        // from 0.
        EXPECT_EQ(quiz->getAnswerSprites()[i]->getTag(), i + 1);
        EXPECT_FLOAT_EQ(quiz->getAnswerSprites()[i]->getPositionY(), 800.0f / 100 * y[i]);
        EXPECT_EQ(labels[i]->getString(), quiz->getJsonModel()->answer(i));
        // Two empty texts would also be equal, so the comparison above is not enough alone.
        EXPECT_FALSE(labels[i]->getString().empty());
        EXPECT_FLOAT_EQ(labels[i]->getAnchorPoint().x, 0.35f);
    }
}

TEST(Game665GameSence, ATapBetweenTheButtonsDoesNothingAndTheFirstTapOnOneDecides) {
    test::TestGame game;
    Game665GameSence* quiz = openAnswering(game, 2, 2);
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(showsAnswers(quiz));
    const auto& buttons = quiz->getAnswerSprites();
    // y grows upwards and B stands above C, so the gap lies between B's lower edge and C's upper
    // edge.
    const float gapY = (buttons[1]->getBoundingBox().getMinY() + buttons[2]->getBoundingBox().getMaxY()) / 2;
    // Were the buttons to touch or overlap, the tap would hit one of them and the check below
    // would mean nothing.
    ASSERT_LT(buttons[2]->getBoundingBox().getMaxY(), buttons[1]->getBoundingBox().getMinY());
    game.tap(50, gapY / 800 * 100);
    game.frames(2);
    EXPECT_FALSE(quiz->isAnswered);
    EXPECT_TRUE(showsAnswers(quiz));

    game.tapNode(buttons[0]);  // A: wrong
    game.frames(2);
    EXPECT_TRUE(quiz->isAnswered);
    // Negating the OR demands that both are hidden, the tapped button as well as an untouched one.
    EXPECT_FALSE(buttons[0]->isVisible() || buttons[1]->isVisible());
    // The sprites are hidden but not removed, so B's place can still be tapped.
    game.tapNode(buttons[1]);  // B, right, but too late
    game.frames(2);
    EXPECT_NE(game.spriteShowing("game665_result_fail.png"), nullptr);
    EXPECT_EQ(game.spriteShowing("game665_result_success.png"), nullptr);
    // Neither the wrong answer nor the late right one may store progress.
    EXPECT_EQ(game.kv("finishGateId_game665"), std::nullopt);
}

TEST(Game665GameSence, TheVerdictFollowsTheRecordsRightAnswer) {
    struct Case {
        int right, tapped;  // tapped: 0 = A .. 3 = D
        bool success;
    };
    const Case cases[] = {{1, 0, true}, {3, 2, true}, {4, 3, true}, {3, 0, false},
                          // a right answer outside 1 to 4 makes every answer wrong
                          {0, 0, false}, {0, 3, false}, {5, 3, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("right " + std::to_string(c.right) + ", tapped " + std::to_string(c.tapped));
        test::TestGame game;
        Game665GameSence* quiz = openAnswering(game, 3, c.right);
        ASSERT_NE(quiz, nullptr);
        // Listening has already logged its own calls; they are dropped so that only the verdict's
        // sounds are checked.
        game.audio();
        game.tapNode(quiz->getAnswerSprites()[size_t(c.tapped)]);
        game.frames(2);
        const auto audio = game.audio();
        EXPECT_EQ(quiz->isAnswerRight, c.success);
        EXPECT_NE(game.spriteShowing(c.success ? "game665_result_success.png" : "game665_result_fail.png"), nullptr);
        EXPECT_EQ(test::has(audio, "effect game665_game_success.mp3"), c.success);
        // Listening left the clip paused; a right answer lets it play on, a wrong one leaves it
        // silent.
        EXPECT_EQ(test::has(audio, "music-resume"), c.success);
        EXPECT_EQ(test::has(audio, "effect game665_game_fail.mp3"), !c.success);
        // With nothing stored, passing level 3 writes 3 even though levels 1 and 2 were never
        // passed.
        EXPECT_EQ(game.kv("finishGateId_game665"), c.success ? std::optional<int>(3) : std::nullopt);
    }
}

TEST(Game665GameSence, TheResultPanelStoresAFirstPassOnlyAndOffersNextBelowTheLastLevel) {
    struct Case {
        int level, stored;
        bool right;
        const char* panel;
        bool next;
        int storedAfter;
    };
    const Case cases[] = {
        {1, 0, true, "game665_result_success.png", true, 1},      // first pass
        {3, 5, true, "game665_result_success.png", true, 5},      // a replay leaves the key alone
        {105, 104, true, "game665_result_finish.png", false, 105},  // the last level
        {105, 104, false, "game665_result_fail.png", false, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.right ? " right" : " wrong"));
        test::TestGame game;
        // The tap below is on B in every row. The record is set to 2 to make that right, or to 3
        // to make it wrong.
        Game665GameSence* quiz = openAnswering(game, c.level, c.right ? 2 : 3, {{"finishGateId_game665", c.stored}});
        ASSERT_NE(quiz, nullptr);
        game.tapNode(quiz->getAnswerSprites()[1]);
        game.frames(2);
        EXPECT_NE(game.spriteShowing(c.panel), nullptr);
        ASSERT_NE(quiz->mainButton, nullptr);
        ASSERT_NE(quiz->retryButton, nullptr);
        // The next button is not created on the last level, whatever the answer, so code using the
        // pointer must expect null.
        EXPECT_EQ(quiz->nextButton != nullptr, c.next);
        EXPECT_FLOAT_EQ(quiz->mainButton->getPositionY(), 800.0f / 100 * 13);
        // The key only goes up: passing level 3 with 5 stored leaves 5, and passing 105 with 104
        // stored gives 105. A wrong answer leaves it as it was.
        EXPECT_EQ(game.kv("finishGateId_game665"), c.storedAfter);
    }
}

TEST(Game665GameSence, ARightAnswersProgressSurvivesLeavingAtOnce) {
    test::TestGame game;
    Game665GameSence* quiz = openAnswering(game, 1, 1);
    ASSERT_NE(quiz, nullptr);
    game.tapNode(quiz->getAnswerSprites()[0]);
    // No frame runs between the tap and the key. Progress must therefore be stored by the time the
    // scene is left, not by some later step of the result panel.
    game.back();  // handled in the same frame as the tap
    ASSERT_TRUE(game.runUntilScene("Game665GateSence"));
    EXPECT_EQ(game.kv("finishGateId_game665"), 1);
}

TEST(Game665GameSence, StarsFallOnlyWhileTheResumedClipPlays) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        test::TestGame game;
        // Opened with the level's real listening time and stopped after a second, so that plenty
        // of the clip is left to play once it resumes.
        Game665GameSence* quiz = open(game, 1);
        ASSERT_NE(quiz, nullptr);
        game.wait(1);
        game.tapNode(quiz->getMusicStopButton());
        game.frames(2);
        game.audio();
        // The wrong case taps D, so level 1's record must not have 4 as its right answer. The
        // right case takes the 1-based number from the record and subtracts 1 for the index.
        game.tapNode(quiz->getAnswerSprites()[right ? size_t(quiz->getJsonModel()->right - 1) : 3]);
        game.wait(1.5f);
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        if (!right) {
            EXPECT_EQ(game.spritesShowingPrefix(kStars), 0u);
            EXPECT_FALSE(audio->isBackgroundMusicPlaying());
            game.wait(3);
            EXPECT_EQ(game.spritesShowingPrefix(kStars), 0u);
            // The whole log is compared, so any resume or further sound after a wrong answer fails
            // here.
            EXPECT_EQ(game.audio(), std::vector<std::string>{"effect game665_game_fail.mp3"});
            continue;
        }
        // One star every 0.3 s, each living 1.56 s: about five at a time.
        const size_t early = game.spritesShowingPrefix(kStars);
        // 1.56 / 0.3 is 5.2, so four to six leaves room for where in the cycle the count is taken.
        EXPECT_GE(early, 4u);
        EXPECT_LE(early, 6u);
        int seconds = 0;
        while (audio->isBackgroundMusicPlaying() && seconds++ < 60) game.wait(1);
        // Tells a clip that really ended from a loop that gave up after 60 seconds.
        ASSERT_FALSE(audio->isBackgroundMusicPlaying());
        // Longer than a star's 1.56 s, so one started just before the clip ended is gone by now.
        game.wait(2);
        EXPECT_EQ(game.spritesShowingPrefix(kStars), 0u) << "stars after the clip ended";
    }
}

TEST(Game665GameSence, RetryKeepsTheLevelAndNextStopsAtTheLast) {
    struct Case {
        int level;
        bool next;
        int opened;
    };
    // Starting from 104 is the last step the next button can make; on 105 there is no such button
    // to tap.
    const Case cases[] = {{7, false, 7}, {103, true, 104}, {104, true, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.next ? " next" : " retry"));
        test::TestGame game;
        Game665GameSence* quiz = openAnswering(game, c.level, 1);
        ASSERT_NE(quiz, nullptr);
        game.tapNode(quiz->getAnswerSprites()[0]);
        game.frames(2);
        ASSERT_NE(c.next ? quiz->nextButton : quiz->retryButton, nullptr);
        // Emptied so that the list starts with the click and its order can be compared entry by
        // entry.
        game.audio();
        game.tapNode(c.next ? quiz->nextButton : quiz->retryButton);
        game.frames(1);
        // The click, then the new scene's start: the resumed clip stops, the level's clip plays.
        std::vector<std::string> audio = game.audio();
        // Only the first four calls matter. The min keeps a shorter log at its own length instead
        // of filling it up with empty strings.
        audio.resize(std::min<size_t>(audio.size(), 4));
        EXPECT_EQ(audio, (std::vector<std::string>{"effects-stop", "effect ef_btn.mp3", "music-stop",
                                                          "music-play game665_music" + std::to_string(c.opened) +
                                                              ".mp3 once"}));
        game.wait(1.5f);
        ASSERT_EQ(game.scene(), "Game665GameSence");
        EXPECT_EQ(Game665GameSence::id, c.opened);
        auto* fresh = dynamic_cast<Game665GameSence*>(game.layer());
        ASSERT_NE(fresh, nullptr);
        // The old pointer is only compared, never read, because its scene has been replaced.
        EXPECT_NE(fresh, quiz);
        EXPECT_FALSE(fresh->isAnswered);
        EXPECT_TRUE(test::has(game.labels(), std::to_string(c.opened)));
    }
    // The level number is static, so it still holds the last row's value after that row's game is
    // gone.
    EXPECT_EQ(Game665GameSence::id, 105);
}

TEST(Game665GameSence, LeavingOpensTheLevelSelectOnThePageOfTheLevel) {
    struct Case {
        int level, page;
    };
    // The page here is that of the level just left, (level - 1) / 35 + 1: level 35 gives 1, 36
    // gives 2 and 105 gives 3. The game selection goes by the next level instead, so 35 passed
    // levels open page 2 there.
    for (const Case& c : {Case{1, 1}, Case{35, 1}, Case{36, 2}, Case{105, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        test::TestGame game;
        ASSERT_NE(open(game, c.level), nullptr);
        game.back();
        game.frames(1);
        EXPECT_TRUE(test::has(game.audio(), "effect ef_btn.mp3"));
        ASSERT_TRUE(game.runUntilScene("Game665GateSence"));
        EXPECT_EQ(Game665GateSence::curentPageNo, c.page);
    }
    // The back button and the main button go the same way.
    for (const bool mainButton : {false, true}) {
        test::TestGame game;
        Game665GameSence* quiz = openAnswering(game, 36, 1);
        ASSERT_NE(quiz, nullptr);
        // The main button belongs to the result panel, so a question has to be answered before it
        // exists; the back button is there from the start.
        if (mainButton) {
            game.tapNode(quiz->getAnswerSprites()[0]);
            game.frames(2);
        }
        game.tapNode(mainButton ? quiz->mainButton : quiz->getBackButton());
        ASSERT_TRUE(game.runUntilScene("Game665GateSence")) << (mainButton ? "main" : "back");
        EXPECT_EQ(Game665GateSence::curentPageNo, 2);
    }
}

TEST(Game665GameSence, ItsLevelSelectOpensALevelWithSplitColumns) {
    test::TestGame game;
    game.bootToMenu(test::withKeys({{"finishGateId_game665", 40}}));
    // The second page starts at level 36, so icon 5, counted from 0, is level 41. With 40 levels
    // passed it is the newest one open.
    engine::Director::getInstance()->replaceScene(Game665GateSence::createScene(2, true));
    game.frames(1);
    auto* page = dynamic_cast<LevelSelectLayer*>(game.layer());
    ASSERT_NE(page, nullptr);
    game.tapNode(page->getGateIcons()[5]);  // level 41, the next to play
    game.frames(1);
    EXPECT_EQ(game.scene(), "TransitionSplitCols");
    game.wait(0.9f);
    // One frame and 0.9 s in, the columns must still be moving; 0.2 s later they must be done.
    // That pins the transition to about one second.
    EXPECT_EQ(game.scene(), "TransitionSplitCols");
    game.wait(0.2f);
    EXPECT_EQ(game.scene(), "Game665GameSence");
    EXPECT_EQ(Game665GameSence::id, 41);
}
