// The quiz scene of game 666: waiting for the play button, listening with the bar and the
// countdown, four distinct names in random order, the verdict by level number, the result
// panel with progress and its buttons, the stars of the success music, and the way back.
#include <gtest/gtest.h>

#include <set>

#include "core/TextTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "scenes/games/Game666GameSence.h"
#include "scenes/levels/Game666GateSence.h"
#include "tests/scenes/games/FourAnswerTestSupport.h"

using engine::Sprite;
using engine::Value;

namespace {

constexpr const char* kStars = "game666_anim_star_";

// `keys` are stored numbers such as finishGateId_game666 and `texts` are entries of the text table
// such as game666_second_4. The tests check the result for null before they use it.
Game666GameSence* open(test::TestGame& game, int level, std::vector<std::pair<std::string, int>> keys = {},
                       std::vector<std::pair<std::string, Value>> texts = {}, host::HostOptions options = {}) {
    return test::openQuiz<Game666GameSence>(game, Game666GameSence::createScene, level, std::move(keys),
                                            std::move(texts), std::move(options));
}

// Plays the clip and stops it at once: the answers show.
void playAndStop(test::TestGame& game, Game666GameSence* quiz) {
    // Both taps go to the same button: the first starts listening, the second ends it. A frame
    // runs after each, so the first tap has taken effect before the second comes.
    game.tapNode(quiz->getMusicButton());
    game.frames(1);
    game.tapNode(quiz->getMusicButton());
    game.frames(1);
}

// The answer button showing catalogue number `name`, or null.
Sprite* buttonOf(Game666GameSence* quiz, int name) {
    // The tag of an answer button is its catalogue number. Before listening ends the list is
    // empty, so the result is null until playAndStop has run.
    for (Sprite* s : quiz->getAnswerSprites())
        if (s->getTag() == name) return s;
    return nullptr;
}

// Compares with the static `id`, the level of the scene opened last, so call it only while that
// scene is the one under test. As the four names differ, the first or second button already fits.
Sprite* wrongButton(Game666GameSence* quiz) {
    for (Sprite* s : quiz->getAnswerSprites())
        if (s->getTag() != Game666GameSence::id) return s;
    return nullptr;
}

}  // namespace

// game.audio() returns what was logged since its previous call. The exact lists below therefore
// show both the order of the sounds and that nothing else was heard between two steps.
TEST(Game666GameSence, WaitsSilentlyForThePlayButtonThenListensUntilTheSecondTap) {
    test::TestGame game;
    Game666GameSence* quiz = open(game, 1);
    ASSERT_NE(quiz, nullptr);
    game.wait(3);
    EXPECT_TRUE(game.audio().empty()) << "no clip before the play button";
    EXPECT_EQ(quiz->getSecondsLeft(), 8) << "waiting ticks do not count";
    // A tap where answer A will be (the girl) does nothing while waiting.
    game.tap(50, 50);
    game.frames(2);
    EXPECT_TRUE(quiz->getAnswerSprites().empty());

    game.tapNode(quiz->getMusicButton());
    game.frames(1);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effects-stop", "effect ef_btn.mp3",
                                                      "music-play game666_ask_1.mp3 once"}));
    ASSERT_NE(quiz->getMusicButton()->getTexture(), nullptr);
    EXPECT_EQ(quiz->getMusicButton()->getTexture()->getPath(), "game666_music_stop.png");
    game.wait(2);
    EXPECT_TRUE(quiz->getAnswerSprites().empty());

    game.tapNode(quiz->getMusicButton());
    game.frames(1);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effects-stop", "effect ef_btn.mp3", "music-stop"}));
    EXPECT_FALSE(quiz->getMusicButton()->isVisible());
    EXPECT_EQ(quiz->getAnswerSprites().size(), 4u);
    // The bar's end, long after, never ends listening again.
    game.wait(10);
    // The ten seconds outlast the level's 8, so the moment at which the bar would have run out
    // lies within the wait.
    EXPECT_EQ(quiz->getAnswerSprites().size(), 4u);
}

// The countdown follows the scene's one-second ticks, which run on from the opening, not from the
// tap. With the tap at 0.5 s the ticks come 0.5, 1.5, 2.5 and 3.5 s after it. The first leaves 4
// standing, the others show 3, 2 and 1, and the bar ends listening at 4 s, before 0 is shown.
TEST(Game666GameSence, TheCountdownKeepsItsStartAtTheFirstTickThenDropsByOneATick) {
    test::TestGame game;
    Game666GameSence* quiz = open(game, 4, {}, {{"game666_second_4", Value(4)}});
    ASSERT_NE(quiz, nullptr);
    game.wait(0.5f);  // halfway between two ticks
    game.tapNode(quiz->getMusicButton());
    // What the countdown shows, frame by frame, until listening ends.
    std::vector<std::pair<float, int>> changes;  // seconds after the tap, value shown
    int shown = quiz->getSecondsLeft();
    EXPECT_EQ(shown, 4);
    float t = 0;
    // A frame is 0.025 s. The limit of 10 s ends the loop if listening never does, and the assert
    // after it then fails.
    while (quiz->getAnswerSprites().empty() && t < 10) {
        game.frames(1);
        t += 0.025f;
        // The assignment inside the call records the new value and makes it the one to compare
        // with, so a value that stands for many frames is stored once.
        if (quiz->getSecondsLeft() != shown) changes.emplace_back(t, shown = quiz->getSecondsLeft());
    }
    ASSERT_FALSE(quiz->getAnswerSprites().empty()) << "the bar ends listening";
    EXPECT_NEAR(t, 4, 0.1f);
    ASSERT_EQ(changes.size(), 3u);  // 4 s of clip: the first tick only counts
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].second, 3 - int(i));
        EXPECT_NEAR(changes[i].first, 1.5f + float(i), 0.1f);  // between 1 and 2 s after the tap, then each second
    }
}

// An empty Value replaces level 2's listening time, which then reads as 0. One tap must therefore
// both start the clip and end listening.
TEST(Game666GameSence, WithoutAListeningTimeListeningEndsAsTheClipStarts) {
    test::TestGame game;
    Game666GameSence* quiz = open(game, 2, {}, {{"game666_second_2", Value()}});
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(test::has(game.labels(), "0"));
    game.tapNode(quiz->getMusicButton());
    game.frames(2);
    EXPECT_EQ(quiz->getAnswerSprites().size(), 4u);
    const auto audio = game.audio();
    EXPECT_TRUE(test::has(audio, "music-play game666_ask_2.mp3 once"));
    EXPECT_TRUE(test::has(audio, "music-stop"));
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

// Levels 1 and 210 are the ends of the catalogue, where a draw around the right name could leave
// the range 1 to 210; 105 lies in the middle.
TEST(Game666GameSence, FourDistinctNamesTheLevelsAmongThemWithTheirTexts) {
    for (const int level : {1, 105, 210}) {
        SCOPED_TRACE("level " + std::to_string(level));
        test::TestGame game;
        Game666GameSence* quiz = open(game, level);
        ASSERT_NE(quiz, nullptr);
        playAndStop(game, quiz);
        const auto& buttons = quiz->getAnswerSprites();
        ASSERT_EQ(buttons.size(), 4u);
        std::set<int> names;
        const float y[] = {50, 38, 26, 14};
        for (size_t i = 0; i < 4; ++i) {
            const int name = buttons[i]->getTag();
            EXPECT_EQ(name, quiz->getAnswerIds()[i]);
            EXPECT_GE(name, 1);
            EXPECT_LE(name, 210);
            names.insert(name);
            EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), 800.0f / 100 * y[i]);
            const std::string text = quiz->getAnswerLabels()[i]->getString();
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text, TextTable::text("game666_name_" + std::to_string(name)));
        }
        EXPECT_EQ(names.size(), 4u);
        EXPECT_EQ(names.count(level), 1u);
        // The heading blinks: shown in some frames of a second and not in others.
        int shown = 0;
        // Forty frames of 0.025 s make one second. The loop's step advances the game, and each
        // frame in which the heading is shown adds 1.
        for (int f = 0; f < 40; ++f, game.frames(1)) shown += game.spriteShowing("game666_answer_title.png") != nullptr;
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, 40);
    }
}

TEST(Game666GameSence, TheRightNamesPlaceChangesWithTheSeed) {
    std::set<int> places;
    for (int epoch = 0; epoch < 8; ++epoch) {
        test::TestGame game;
        host::HostOptions options;
        // Each run pins the start moment one second later than the one before. A draw that did not
        // depend on it would put name 9 in one place in all eight runs, and the set would hold a
        // single entry.
        options.pinnedTime = 1767225600 + epoch;
        Game666GameSence* quiz = open(game, 9, {}, {}, options);
        ASSERT_NE(quiz, nullptr);
        playAndStop(game, quiz);
        for (int i = 0; i < 4; ++i)
            if (quiz->getAnswerIds()[i] == 9) places.insert(i);
    }
    EXPECT_GT(places.size(), 1u);
}

TEST(Game666GameSence, AfterListeningThePlayButtonsPlaceReachesTheAnswerThere) {
    test::TestGame game;
    Game666GameSence* quiz = open(game, 1);
    ASSERT_NE(quiz, nullptr);
    const engine::Rect play = quiz->getMusicButton()->getBoundingBox();
    playAndStop(game, quiz);
    game.audio();
    // A point of the old play button that an answer button now covers.
    Sprite* under = nullptr;
    engine::Vec2 point;
    for (Sprite* s : quiz->getAnswerSprites()) {
        const engine::Rect box = s->getBoundingBox();
        // Two boxes overlap in height when the lower of their tops is above the higher of their
        // bottoms. The point is halfway between those two, at the middle of the play button's
        // width.
        const float top = std::min(box.getMaxY(), play.getMaxY()), bottom = std::max(box.getMinY(), play.getMinY());
        if (top > bottom) {
            under = s;
            point = engine::Vec2(play.getMidX(), (top + bottom) / 2);
            break;
        }
    }
    ASSERT_NE(under, nullptr);
    // game.tap takes percent of the 480 by 800 screen, so the point (240, 400) would be (50, 50).
    game.tap(point.x / 480 * 100, point.y / 800 * 100);
    game.frames(2);
    EXPECT_TRUE(quiz->isAnswered);
    // The order is random, so the button below may be right or wrong; the verdict only has to
    // agree with its tag, 1 being the level's own name.
    EXPECT_EQ(quiz->isAnswerRight, under->getTag() == 1);
    EXPECT_FALSE(test::has(game.audio(), "effect ef_btn.mp3")) << "the hidden button reacted";
}

TEST(Game666GameSence, TheVerdictStoresAFirstPassOnlyAndOffersNextBelowTheLastLevel) {
    struct Case {
        int level, stored;
        bool right;
        const char* panel;
        bool next;
        int storedAfter;
    };
    // The stored number rises only when a level above it is passed: 210 over 209 gives 210, 1 over
    // 0 gives 1, while 5 under 9 leaves 9. The last row is a wrong answer, which stores nothing
    // and offers no next level.
    const Case cases[] = {
        {210, 209, true, "game666_result_finish.png", false, 210},  // the last level
        {5, 9, true, "game666_result_success.png", true, 9},        // a replay leaves the key alone
        {1, 0, true, "game666_result_success.png", true, 1},
        {1, 0, false, "game666_result_fail.png", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.right ? " right" : " wrong"));
        test::TestGame game;
        Game666GameSence* quiz = open(game, c.level, {{"finishGateId_game666", c.stored}});
        ASSERT_NE(quiz, nullptr);
        playAndStop(game, quiz);
        game.audio();
        Sprite* button = c.right ? buttonOf(quiz, c.level) : wrongButton(quiz);
        ASSERT_NE(button, nullptr);
        game.tapNode(button);
        game.frames(1);
        EXPECT_NE(game.spriteShowing(c.panel), nullptr);
        ASSERT_NE(quiz->mainButton, nullptr);
        ASSERT_NE(quiz->retryButton, nullptr);
        EXPECT_FLOAT_EQ(quiz->mainButton->getPositionY(), 800.0f / 100 * 28);
        EXPECT_EQ(quiz->nextButton != nullptr, c.next);
        EXPECT_EQ(game.kv("finishGateId_game666"), c.storedAfter);
        // A right answer is heard on the music channel and a wrong one as an effect. The star test
        // below depends on this, as stars follow the music.
        EXPECT_EQ(game.audio(), std::vector<std::string>{c.right ? "music-play game666_game_success.mp3 once"
                                                                 : "effect game666_game_fail.mp3"});
        // The heading stopped blinking and stays hidden.
        int shown = 0;
        for (int f = 0; f < 40; ++f, game.frames(1)) shown += game.spriteShowing("game666_answer_title.png") != nullptr;
        EXPECT_EQ(shown, 0);
    }
}

TEST(Game666GameSence, AStarASecondWhileTheSuccessMusicPlaysNoneAfterAWrongAnswer) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        test::TestGame game;
        Game666GameSence* quiz = open(game, 1);
        ASSERT_NE(quiz, nullptr);
        playAndStop(game, quiz);
        game.tapNode(right ? buttonOf(quiz, 1) : wrongButton(quiz));
        game.wait(3);
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        if (!right) {
            EXPECT_EQ(game.spritesShowingPrefix(kStars), 0u);
            EXPECT_FALSE(audio->isBackgroundMusicPlaying());
            continue;
        }
        // One a second, each living 1.56 s: one or two at a time.
        const size_t stars = game.spritesShowingPrefix(kStars);
        EXPECT_GE(stars, 1u);
        EXPECT_LE(stars, 2u);
        // The clip's length is not fixed here. The loop waits at most 60 s, and if the music still
        // plays then, the assert after it fails.
        int seconds = 0;
        while (audio->isBackgroundMusicPlaying() && seconds++ < 60) game.wait(1);
        ASSERT_FALSE(audio->isBackgroundMusicPlaying());
        // Two seconds outlast the 1.56 s of the last star.
        game.wait(2);
        EXPECT_EQ(game.spritesShowingPrefix(kStars), 0u) << "stars after the music ended";
    }
}

TEST(Game666GameSence, RetryKeepsTheLevelAndNextFromTheSecondToLastOpensTheLast) {
    for (const bool next : {false, true}) {
        SCOPED_TRACE(next ? "next" : "retry");
        test::TestGame game;
        Game666GameSence* quiz = open(game, 209);
        ASSERT_NE(quiz, nullptr);
        playAndStop(game, quiz);
        game.tapNode(buttonOf(quiz, 209));
        game.frames(1);
        game.tapNode(next ? quiz->nextButton : quiz->retryButton);
        game.frames(1);
        // The new scene starts waiting: the success music stops, no clip plays.
        EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
        // 1.5 s lets the transition end, so that the new scene, not the transition, is the running
        // one.
        game.wait(1.5f);
        ASSERT_EQ(game.scene(), "Game666GameSence");
        EXPECT_EQ(Game666GameSence::id, next ? 210 : 209);
        auto* fresh = dynamic_cast<Game666GameSence*>(game.layer());
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->getMusicButton()->isVisible());
        EXPECT_TRUE(fresh->getAnswerSprites().empty());
    }
}

TEST(Game666GameSence, LeavingOpensTheLevelSelectOnThePageOfTheLevel) {
    struct Case {
        int level, page;
    };
    // A page holds 35 levels, so the page is (level - 1) / 35 + 1 in whole numbers: 0 / 35 gives
    // 1, 35 / 35 gives 2 and 209 / 35 gives 6.
    for (const Case& c : {Case{1, 1}, Case{36, 2}, Case{210, 6}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        test::TestGame game;
        ASSERT_NE(open(game, c.level), nullptr);
        game.back();
        game.frames(1);
        EXPECT_TRUE(test::has(game.audio(), "effect ef_btn.mp3"));
        ASSERT_TRUE(game.runUntilScene("Game666GateSence"));
        EXPECT_EQ(Game666GateSence::curentPageNo, c.page);
    }
}

TEST(Game666GameSence, ItsLevelSelectOpensALevelWithSplitColumns) {
    test::TestGame game;
    game.bootToMenu(test::withKeys({{"finishGateId_game666", 40}}));
    engine::Director::getInstance()->replaceScene(Game666GateSence::createScene(2, true));
    game.frames(1);
    auto* page = dynamic_cast<LevelSelectLayer*>(game.layer());
    ASSERT_NE(page, nullptr);
    // Page 2 starts at level 36, so index 5 is 36 + 5 = 41. The stored 40 makes it open.
    game.tapNode(page->getGateIcons()[5]);  // level 41, the next to play
    game.frames(1);
    EXPECT_EQ(game.scene(), "TransitionSplitCols");
    // The two waits enclose the length of the transition: still running after 0.9 s, over after
    // 1.1 s.
    game.wait(0.9f);
    EXPECT_EQ(game.scene(), "TransitionSplitCols");
    game.wait(0.2f);
    EXPECT_EQ(game.scene(), "Game666GameSence");
    EXPECT_EQ(Game666GameSence::id, 41);
}
