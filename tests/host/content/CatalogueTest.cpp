// The song catalogue of the generated pack: every level has its own title or name, the
// clip of each level says the answer, and the questions of game 665 ask about what their
// clip says.
#include "host/content/Catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Walks the catalogue functions over their level numbers, which start at 1, and compares the text
// of a level with the words spoken in its clip. The first test runs the same checks over a table
// of function pointers, an answer and a speech function per row; the second matches the four
// answers of each question against its fact. Both also ask for a level outside the range.
TEST(Catalogue, EveryLevelHasItsOwnTitleAndTheClipSaysIt) {
    struct Game {
        const char* name;
        int levels;
        std::string (*answer)(int);
        std::string (*speech)(int);
    };
    const Game games[] = {
        {"602", host::kLevels602, host::title602, host::speech602},
        {"602 answer clip", host::kLevels602, host::author602, host::speech602Answer},
        {"667", host::kLevels667, host::title667, host::speech667},
        {"666", host::kLevels666, host::name666, host::speech666},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(g.name);
        std::set<std::string> seen;
        for (int n = 1; n <= g.levels; ++n) {
            const std::string answer = g.answer(n);
            // Stops here because an empty string is found in any text, so the search in the speech
            // below would prove nothing.
            ASSERT_FALSE(answer.empty()) << n;
            EXPECT_LE(answer.size(), 16u) << answer << ": too long for its tile";
            // Authors may repeat between levels, so the author row is let off the uniqueness
            // check.
            EXPECT_TRUE(seen.insert(answer).second || std::string(g.name) == "602 answer clip") << answer;
            EXPECT_NE(g.speech(n).find(answer), std::string::npos) << n;
        }
        EXPECT_EQ(g.answer(0), "");
        EXPECT_EQ(g.answer(g.levels + 1), "");
    }
    // The table row of the answer clip looks only for the author; this covers the title, at one
    // level.
    EXPECT_NE(host::speech602Answer(7).find(host::title602(7)), std::string::npos);
}

TEST(Catalogue, QuestionsOf665AskAboutWhatTheClipSays) {
    std::set<std::string> titles;
    for (int n = 1; n <= host::kLevels665; ++n) {
        SCOPED_TRACE(n);
        const host::Question665 q = host::question665(n);
        ASSERT_GE(q.right, 1);
        ASSERT_LE(q.right, 4);
        EXPECT_TRUE(titles.insert(q.title).second) << q.title;
        const std::string speech = host::speech665(n);
        EXPECT_NE(speech.find(q.fact), std::string::npos);
        EXPECT_NE(speech.find(q.title), std::string::npos);
        std::set<std::string> answers(q.answers, q.answers + 4);
        EXPECT_EQ(answers.size(), 4u) << "answers repeat";
        for (int i = 0; i < 4; ++i) {
            const bool said = q.fact.find(q.answers[i]) != std::string::npos;
            // right counts from 1: with right 3, only answers[2] may occur in the fact.
            EXPECT_EQ(said, i == q.right - 1) << q.answers[i] << " in \"" << q.fact << "\"";
        }
    }
    EXPECT_EQ(host::question665(0).right, 0);
}
