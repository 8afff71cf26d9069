// The question record of game 665 as a plain value over the text table: which keys fill
// which fields, numbers stored as text, and what a level without entries reads as.
#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "engine/platform/Configuration.h"
#include "scenes/games/Game665JsonModel.h"

using engine::Value;

namespace {

class Game665JsonModelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Configuration::getInstance()->reset(); }
    void TearDown() override { engine::Configuration::destroyInstance(); }
    static void set(const std::string& key, Value v) {
        engine::Configuration::getInstance()->setValue(key, std::move(v));
    }
};

TEST_F(Game665JsonModelTest, EachFieldComesFromItsOwnKeyOfTheLevel) {
    set("game665_pausetime_7", Value(12));
    set("game665_question_7", Value("Which year?"));
    set("game665_answera_7", Value("1971"));
    set("game665_answerb_7", Value("1972"));
    set("game665_answerc_7", Value("1973"));
    set("game665_answerd_7", Value("1974"));
    set("game665_title_7", Value("Harbour Lights"));
    set("game665_right_7", Value("3"));  // the integers may be stored as text
    // Entries of neighbouring levels must not leak in.
    set("game665_question_70", Value("Other"));
    set("game665_right_17", Value(1));

    const Game665JsonModel m = Game665JsonModel::forLevel(7);
    EXPECT_EQ(m.pausetime, 12);
    EXPECT_EQ(m.question, "Which year?");
    EXPECT_EQ(m.title, "Harbour Lights");
    EXPECT_EQ(m.right, 3);
    const char* answers[] = {"1971", "1972", "1973", "1974"};
    EXPECT_EQ(m.answera, answers[0]);
    EXPECT_EQ(m.answerb, answers[1]);
    EXPECT_EQ(m.answerc, answers[2]);
    EXPECT_EQ(m.answerd, answers[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.answer(i), answers[i]) << i;
    EXPECT_EQ(m.answer(-1), "");
    EXPECT_EQ(m.answer(4), "");
}

TEST_F(Game665JsonModelTest, ALevelWithoutEntriesReadsEmptyAndZero) {
    const Game665JsonModel m = Game665JsonModel::forLevel(42);
    EXPECT_EQ(m.pausetime, 0);
    EXPECT_EQ(m.right, 0);
    EXPECT_TRUE(m.question.empty() && m.title.empty());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.answer(i).empty()) << i;
}

}  // namespace
