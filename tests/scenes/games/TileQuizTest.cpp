// The tile quiz of games 602 and 667 as a player meets it: listening and its end, the
// hints and their costs, points and progress stored, the result panel, the stars, the way
// back, and what leaving in the middle of a flight keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "host/GameHost.h"
#include "scenes/games/Game602GameSence.h"
#include "scenes/games/Game667GameSence.h"
#include "scenes/levels/Game602GateSence.h"
#include "scenes/levels/Game667GateSence.h"
#include "tests/support/TestGame.h"

using engine::Sprite;

namespace {

using Keys = std::vector<std::pair<std::string, int>>;

// Boots to the menu with the keys, then opens level `level` of game 602 or 667.
TileQuizLayer* openQuiz(test::TestGame& game, int number, int level, Keys keys = {}) {
    // Boots anew with its own keys, so one test may open several quizzes in turn; pointers from an
    // earlier call belong to a scene that has been replaced. The log is emptied at the end, so a
    // test reads only the sounds after the opening.
    game.bootToMenu(test::withKeys(std::move(keys)));
    engine::Director::getInstance()->replaceScene(number == 602 ? Game602GameSence::createScene(level)
                                                                : Game667GameSence::createScene(level));
    game.frames(1);
    game.audio();
    return dynamic_cast<TileQuizLayer*>(game.layer());
}

// Presses the stop button: the tiles appear.
void stopListening(test::TestGame& game, TileQuizLayer* quiz) {
    game.tapNode(quiz->musicStopButton);
    ASSERT_EQ(quiz->answerSprites.size(), 10u);
}

// Gives null before listening has ended, as there are no tiles yet. The tag of a tile is its id,
// and the right tile's id is the level number.
Sprite* tileOf(TileQuizLayer* quiz, int id) {
    for (Sprite* tile : quiz->answerSprites)
        if (tile->getTag() == id) return tile;
    return nullptr;
}

// Hidden tiles are passed over because a delete hint hides the tiles it removes, so a tap after a
// hint still meets a tile in play.
Sprite* aWrongTile(TileQuizLayer* quiz) {
    for (Sprite* tile : quiz->answerSprites)
        if (tile->getTag() != quiz->level() && tile->isVisible()) return tile;
    return nullptr;
}

// Flights land after 1.5 s and the mark ends after 1.55 s.
void settle(test::TestGame& game) { game.wait(1.7f); }

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(TileQuiz, ListeningEndsByTheStopButtonOnceOrByTheBarsEnd) {
    test::TestGame game;
    TileQuizLayer* quiz = openQuiz(game, 602, 3);
    ASSERT_NE(quiz, nullptr);
    // The limit is read from the scene, so the waits follow whatever time the level has. It must
    // exceed 1 s to leave room for the check 0.1 s before the end.
    const int seconds = quiz->timeLimit;
    ASSERT_GT(seconds, 1);
    EXPECT_TRUE(quiz->isListening());
    EXPECT_TRUE(quiz->answerSprites.empty());
    // Half way the bar shows half the time; the song plays once.
    game.wait(float(seconds) / 2);
    EXPECT_NEAR(quiz->progressTimer->getPercentage(), 50, 2);
    stopListening(game, quiz);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effects-stop", "effect game602_buttonclick.wav", "music-stop"}));
    EXPECT_FALSE(quiz->progressTimer->isVisible());
    EXPECT_FALSE(quiz->girlSprite->isVisible());
    EXPECT_TRUE(quiz->deleteHintButton->isVisible());
    // The bar's end never comes after the stop button: no second set of tiles.
    game.wait(float(seconds));
    EXPECT_EQ(quiz->answerSprites.size(), 10u);

    // Without a press the end of the time shows the tiles.
    TileQuizLayer* timed = openQuiz(game, 602, 3);
    // The two waits enclose the end: 0.1 s before it there is no tile, 0.1 s after it there are
    // ten.
    game.wait(float(seconds) - 0.1f);
    EXPECT_TRUE(timed->answerSprites.empty());
    game.wait(0.2f);
    EXPECT_EQ(timed->answerSprites.size(), 10u);
    EXPECT_TRUE(contains(game.audio(), "music-stop"));

    // Game 667: the song loops and never ends listening by itself.
    TileQuizLayer* open = openQuiz(game, 667, 3);
    // Game 667 has no bar, so progressTimer is null there and must be checked before any use.
    EXPECT_EQ(open->progressTimer, nullptr);
    game.wait(90);
    EXPECT_TRUE(open->isListening());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    stopListening(game, open);
    EXPECT_TRUE(contains(game.audio(), "effect game667_buttonclick.wav"));
}

TEST(TileQuiz, TilesCarryTheirIdsAndTheRightTextsAndTheSameEpochGivesTheSameBoard) {
    test::TestGame game;
    TileQuizLayer* quiz = openQuiz(game, 667, 84);
    stopListening(game, quiz);
    ASSERT_EQ(quiz->answerLabels.size(), 10u);
    std::vector<int> ids;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(quiz->answerLabels[i]->getTag(), quiz->answerSprites[i]->getTag());
        EXPECT_EQ(quiz->answerSprites[i]->getTag(), quiz->answerIds[i]);
        ids.push_back(quiz->answerIds[i]);
    }
    EXPECT_NE(tileOf(quiz, 84), nullptr);
    // Level 84 is the last of game 667, where wrong ids can come only from the levels before it.
    // That is why the greatest id may not pass 84.
    EXPECT_LE(*std::max_element(ids.begin(), ids.end()), 84);
    // The same start moment draws the same board.
    TileQuizLayer* again = openQuiz(game, 667, 84);
    stopListening(game, again);
    EXPECT_TRUE(std::equal(ids.begin(), ids.end(), again->answerIds.begin()));
}

TEST(TileQuiz, DeleteHintsAreTestedAtThePressAndPaidAtTheLanding) {
    test::TestGame game;
    // With 1 point, two presses follow each other before the first flight lands. Each press is
    // tested against the points still held, 1, so both are allowed. The first landing takes 1 to 0
    // and the second finds nothing left: points stop at 0 and do not become -1.
    TileQuizLayer* quiz = openQuiz(game, 602, 10, {{"point_game602", 1}});
    stopListening(game, quiz);
    game.audio();
    game.tapNode(quiz->deleteHintButton);
    game.tapNode(quiz->deleteHintButton);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect game602_buttonclick.wav", "effect game602_buttonclick.wav"}));
    EXPECT_EQ(quiz->removedCount, 2);
    EXPECT_EQ(std::count_if(quiz->answerSprites.begin(), quiz->answerSprites.end(),
                            [](Sprite* s) { return !s->isVisible(); }),
              2);
    EXPECT_TRUE(tileOf(quiz, 10)->isVisible());
    settle(game);
    EXPECT_EQ(quiz->points, 0);
    EXPECT_EQ(game.kv("point_game602"), 0);
    EXPECT_EQ(quiz->pointLabel->getString(), "0");
    // Now refused, with the blink of the point label.
    game.audio();
    game.tapNode(quiz->deleteHintButton);
    EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect game602_wrong.mp3"}));
    EXPECT_EQ(quiz->pointLabel->getNumberOfRunningActions(), 1u);
}

TEST(TileQuiz, AnswerHintNeedsFivePointsAndServesOnceALevel) {
    struct Case {
        int points;
        bool allowed;
    };
    // Five points are just enough and four just too few. The hint costs all five: 5 - 5 = 0 is
    // what is stored after the landing.
    for (const Case& c : {Case{5, true}, Case{4, false}}) {
        test::TestGame game;
        TileQuizLayer* quiz = openQuiz(game, 602, 10, {{"point_game602", c.points}});
        stopListening(game, quiz);
        game.audio();
        game.tapNode(quiz->answerHintButton);
        EXPECT_EQ(game.audio().front(), c.allowed ? "effect game602_buttonclick.wav" : "effect game602_wrong.mp3");
        EXPECT_EQ(quiz->handSprite != nullptr, c.allowed) << c.points;
        // Without the hint there is no hand, so the position checks below would read through null.
        if (!c.allowed) continue;
        // The hand points just right of and below the right tile.
        const Sprite* right = tileOf(quiz, 10);
        EXPECT_GT(quiz->handSprite->getPositionX(), right->getPositionX());
        EXPECT_LT(quiz->handSprite->getPositionY(), right->getPositionY());
        game.tapNode(quiz->answerHintButton);
        EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect game602_wrong.mp3"}));
        settle(game);
        EXPECT_EQ(game.kv("point_game602"), 0);
    }
}

TEST(TileQuiz, PointsOfAnAnswer) {
    // Start points, level passed before, hint used, right answer -> stored points.
    struct Case {
        int finished;
        bool hint, right;
        int points;
    };
    // The rows start from 50 points, since no point key is stored. `finished` 9 makes level 10 a
    // new one, 20 one passed before. Hint and answer add up: 50 - 5 - 1 = 44 for the wrong answer
    // after a hint, while a right one after a hint gives 50 - 5 = 45 and not 48.
    const Case cases[] = {
        {9, false, true, 53},   // a new level: +3
        {9, false, false, 49},  // a new level: -1
        {9, true, true, 45},    // the hint's -5 and nothing for the answer
        {9, true, false, 44},   // the hint's -5 and still -1
        {20, false, true, 50},  // a level passed before: nothing either way
        {20, false, false, 50},
        {20, true, true, 45},   // but the hint still costs
    };
    for (const Case& c : cases) {
        test::TestGame game;
        TileQuizLayer* quiz = openQuiz(game, 602, 10, {{"finishGateId_game602", c.finished}});
        stopListening(game, quiz);
        if (c.hint) game.tapNode(quiz->answerHintButton);
        // Hint and answer follow without a wait, so both changes are on the way together and the
        // one settle must bring in both.
        game.tapNode(c.right ? tileOf(quiz, 10) : aWrongTile(quiz));
        EXPECT_TRUE(quiz->isAnswered);
        settle(game);
        // Nothing is stored where nothing changed.
        EXPECT_EQ(game.kv("point_game602").value_or(50), c.points) << c.finished << " " << c.hint << " " << c.right;
        EXPECT_EQ(quiz->points, c.points);
    }
}

TEST(TileQuiz, ProgressResultPanelAndTheWayBack) {
    struct Case {
        int number, level;
        const char* panel;
        bool next;
        int page;  // of the level select on leaving
    };
    // After a first pass the level select opens on the page of the next level. Game 602 has 35
    // levels a page: 35 leads to level 36, and 35 / 35 + 1 = 2; at 140 there is no next, and 139 /
    // 35 + 1 = 4. Game 667 has 28 a page: 28 leads to 29 on page 2, and 84 gives 83 / 28 + 1 = 3.
    const Case cases[] = {
        {602, 35, "game602_result_success.png", true, 2},
        {602, 140, "game602_result_finish.png", false, 4},
        {667, 28, "game667_result_success.png", true, 2},
        {667, 84, "game667_result_finish.png", false, 3},
    };
    for (const Case& c : cases) {
        const std::string game_ = "game" + std::to_string(c.number);
        test::TestGame game;
        TileQuizLayer* quiz = openQuiz(game, c.number, c.level, {{"finishGateId_" + game_, c.level - 1}});
        stopListening(game, quiz);
        game.tapNode(tileOf(quiz, c.level));
        // Right after the tap the old number still stands. The new one is stored when the mark
        // ends or, as a later test shows, when the player leaves before that.
        EXPECT_EQ(game.kv("finishGateId_" + game_), c.level - 1) << "stored when the mark ends";
        settle(game);
        EXPECT_EQ(game.kv("finishGateId_" + game_), c.level);
        EXPECT_NE(game.spriteShowing(c.panel), nullptr) << c.panel;
        EXPECT_EQ(quiz->nextButton != nullptr, c.next) << c.level;
        // Both games show the main button with game 602's picture, so the name is fixed here and
        // not built from game_.
        EXPECT_NE(game.spriteShowing("game602_btn_main.png"), nullptr);
        EXPECT_TRUE(contains(game.audio(), "music-play " + game_ + "_" + std::to_string(c.level) + "_a.mp3 once"));
        game.tapNode(quiz->mainButton);
        EXPECT_TRUE(contains(game.audio(), "effect ef_btn.mp3"));
        game.frames(1);
        EXPECT_EQ(game.scene(), "TransitionFadeDown");
        ASSERT_TRUE(game.runUntilScene(game_ == "game602" ? "Game602GateSence" : "Game667GateSence", 2));
        EXPECT_EQ(c.number == 602 ? Game602GateSence::curentPageNo : Game667GateSence::curentPageNo, c.page)
            << c.level;
    }
}

TEST(TileQuiz, AWrongAnswerShowsTheFailPanelWithTheChosenTextAndNoStars) {
    struct Case {
        int number;
        float lineSize;
    };
    for (const Case& c : {Case{602, 70}, Case{667, 60}}) {
        const std::string g = "game" + std::to_string(c.number);
        test::TestGame game;
        TileQuizLayer* quiz = openQuiz(game, c.number, 5);
        stopListening(game, quiz);
        game.audio();
        Sprite* wrong = aWrongTile(quiz);
        game.tapNode(wrong);
        EXPECT_EQ(game.audio(), (std::vector<std::string>{"effect " + g + "_answer_wrong.mp3"}));
        settle(game);
        const std::vector<std::string> after = game.audio();
        EXPECT_TRUE(contains(after, "effect " + g + "_game_fail.mp3"));
        EXPECT_NE(game.spriteShowing(g + "_result_fail.png"), nullptr);
        EXPECT_EQ(quiz->nextButton, nullptr);
        // One text line: the wrong tile's text, at (50, 35).
        std::vector<engine::Label*> lines;
        for (engine::Node* n : quiz->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n))
                if (n->getLocalZOrder() == QuizLayer::kPanelZ) lines.push_back(l);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->getSystemFontSize(), c.lineSize);
        // The label with the same tag as the tapped tile holds its text, so the line must show the
        // player's choice and not the right answer.
        for (engine::Label* text : quiz->answerLabels) {
            if (text->getTag() == wrong->getTag()) {
                EXPECT_EQ(lines[0]->getString(), text->getString());
            }
        }
        EXPECT_FLOAT_EQ(game.percentOf(lines[0]).second, 35);
        // Three seconds would be enough for stars to appear: after a right answer the next test
        // finds at least three of them 2.7 s after the tap.
        game.wait(3);
        EXPECT_EQ(game.spritesShowingPrefix(g + "_anim_star_"), 0u);
    }
}

TEST(TileQuiz, StarsComeOnlyWhileTheAnswerClipPlays) {
    test::TestGame game;
    TileQuizLayer* quiz = openQuiz(game, 602, 2);
    stopListening(game, quiz);
    game.tapNode(tileOf(quiz, 2));
    // During the mark the music channel is silent: no stars.
    game.wait(1.2f);
    EXPECT_EQ(game.spritesShowingPrefix("game602_anim_star_"), 0u);
    // The next check comes 1.2 + 1.5 = 2.7 s after the tap. The mark ended at 1.55 s, so the clip
    // has played for about 1.15 s.
    game.wait(1.5f);
    EXPECT_GE(game.spritesShowingPrefix("game602_anim_star_"), 3u);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (int i = 0; i < 1200 && audio->isBackgroundMusicPlaying(); ++i) game.frames(1);
    ASSERT_FALSE(audio->isBackgroundMusicPlaying());
    game.wait(1.6f);
    EXPECT_EQ(game.spritesShowingPrefix("game602_anim_star_"), 0u);
}

TEST(TileQuiz, BackDuringListeningStopsTheSongAndOpensThePageOfTheLevel) {
    test::TestGame game;
    openQuiz(game, 602, 36);
    game.back();
    const std::vector<std::string> audio = game.audio();
    EXPECT_EQ(audio.front(), "effect ef_btn.mp3");
    EXPECT_TRUE(contains(audio, "music-stop"));
    ASSERT_TRUE(game.runUntilScene("Game602GateSence", 2));
    EXPECT_EQ(Game602GateSence::curentPageNo, 2);
    // No answer was given and no hint used, so no point key is written at all, not even the
    // starting 50.
    EXPECT_EQ(game.kv("point_game602"), std::nullopt);
}

TEST(TileQuiz, LeavingBeforeTheLandingKeepsWhatWasEarnedAndPaid) {
    // Right on a new level, then straight back: the +3 and the progress are stored, and the
    // way back opens the next level's page.
    {
        test::TestGame game;
        TileQuizLayer* quiz = openQuiz(game, 602, 35, {{"finishGateId_game602", 34}});
        stopListening(game, quiz);
        game.tapNode(tileOf(quiz, 35));
        game.wait(0.5f);
        // At 0.5 s the flight of 1.5 s is still under way, with one change of points not yet
        // counted. Leaving must count it at once: 50 + 3 = 53, read before the test runs another
        // frame.
        EXPECT_EQ(quiz->pendingPointCount(), 1u);
        game.tapNode(quiz->backButton);
        EXPECT_EQ(game.kv("point_game602"), 53);
        EXPECT_EQ(game.kv("finishGateId_game602"), 35);
        EXPECT_FALSE(quiz->isMarkPending());
        ASSERT_TRUE(game.runUntilScene("Game602GateSence", 2));
        // Page 2 shows that the progress counted when the page was chosen: level 35 itself is the
        // last of page 1, and 36 the first of page 2.
        EXPECT_EQ(Game602GateSence::curentPageNo, 2);
        // Nothing of the old scene counted again during the transition.
        EXPECT_EQ(game.kv("point_game602"), 53);
    }
    // A delete hint, then a retry at once: the hint is paid.
    {
        test::TestGame game;
        TileQuizLayer* quiz = openQuiz(game, 667, 7);
        stopListening(game, quiz);
        game.tapNode(quiz->deleteHintButton);
        game.tapNode(aWrongTile(quiz));
        game.wait(0.3f);
        game.back();
        // 50 - 1 for the hint - 1 for the wrong answer = 48. Both were still in flight after 0.3
        // s, and leaving brings in both.
        EXPECT_EQ(game.kv("point_game667"), 48);
        EXPECT_EQ(game.kv("finishGateId_game667"), std::nullopt);
    }
}

TEST(TileQuiz, RetryAndNextStartANewSceneWithARotoZoom) {
    test::TestGame game;
    // Level 139 is the last but one: passing it stores 139 and offers 140, the last.
    TileQuizLayer* quiz = openQuiz(game, 602, 139, {{"finishGateId_game602", 138}});
    stopListening(game, quiz);
    game.tapNode(tileOf(quiz, 139));
    settle(game);
    game.audio();
    game.tapNode(quiz->nextButton);
    const std::vector<std::string> audio = game.audio();
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[0], "effects-stop");
    EXPECT_EQ(audio[1], "effect ef_btn.mp3");
    game.frames(1);
    EXPECT_EQ(game.scene(), "TransitionRotoZoom");
    ASSERT_TRUE(game.runUntilScene("Game602GameSence", 2));
    EXPECT_EQ(Game602GameSence::id, 140);
    auto* last = dynamic_cast<TileQuizLayer*>(game.layer());
    ASSERT_NE(last, nullptr);
    // At the last level the next id stays at 140 instead of going to 141.
    EXPECT_EQ(last->getNextId(), 140);
    EXPECT_EQ(last->finishGateId, 139);
    game.tapNode(last->musicStopButton);
    // A wrong answer leaves the last level unpassed, and the panel still gives a retry button,
    // which opens 140 again.
    game.tapNode(aWrongTile(last));
    settle(game);
    game.tapNode(last->retryButton);
    ASSERT_TRUE(game.runUntilScene("Game602GameSence", 2));
    EXPECT_EQ(Game602GameSence::id, 140);
    EXPECT_NE(game.layer(), nullptr);
}
