// A whole level of games 665 and 666 played through the headless runner's script
// commands, as a script author would: from the menu to level 1, listening, `nodes` to
// find the right answer's button, a tap at its centre, the result panel and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/TextTable.h"
#include "host/HeadlessRunner.h"
#include "tests/scenes/games/FourAnswerTestSupport.h"
#include "tests/support/RunnerScript.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace {

using test::has;
using test::nodeCentre;
using test::runScriptLines;

}  // namespace

TEST(FourAnswerRunner, AScriptFindsTheRightAnswerAndPlaysLevelOneThrough) {
    struct Case {
        int item, width, height;
        const char* game;
        const char* listening;  // from level 1's start to the answers
    };
    const Case cases[] = {
        {2, 480, 800, "665", "tap 50 5\nframes 2\n"},                       // the stop button
        {3, 720, 1280, "666", "tap 50 20\nwait 2\ntap 50 20\nframes 2\n"},  // play, then stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const std::string game = std::string("game") + c.game;
        TempDir shots;
        host::HostOptions options = test::withKeys({{"savedItemNo", c.item}, {"appUseTime_new", 1}});  // no consent dialog
        options.assetsDir = test::assetsDir();
        options.width = c.width;
        options.height = c.height;
        host::GameHost host;
        ASSERT_TRUE(host.boot(options));
        std::vector<std::string> out =
            runScriptLines(host,
                std::string("wait 2\ntap 50 15\nwait 1.5\ntap 50 45\nwait 1.5\ntap 10 80\nwait 1.5\nscene\n"
                            "shot listening\n") +
                    c.listening + "shot answering\nnodes\n",
                shots.path());
        ASSERT_EQ(out[0], "scene Game" + std::string(c.game) + "GameSence");

        // Game 665: the button whose text is the record's right answer; game 666: the
        // button tagged with the level, whose text is name 1.
        std::string at;
        if (c.item == 2) {
            const int right = TextTable::integer("game665_right_1");
            ASSERT_TRUE(right >= 1 && right <= 4) << right;
            const std::string text = TextTable::text(std::string("game665_answer") + char('a' + right - 1) + "_1");
            at = nodeCentre(out, "node label \"" + text + "\" ");
            ASSERT_NE(at, "") << text;
        } else {
            at = nodeCentre(out, "node label \"" + TextTable::text("game666_name_1") + "\" ");
            ASSERT_NE(at, "");
            // Its button carries the level's tag and stands at the same height.
            std::string button;
            for (const char* letter : {"a", "b", "c", "d"}) {
                const std::string b =
                    nodeCentre(out, std::string("node sprite game666_answer_") + letter + ".png tag 1 ");
                if (!b.empty()) button = b;
            }
            ASSERT_NE(button, "");
            EXPECT_EQ(button.substr(button.find(' ')), at.substr(at.find(' ')));
        }

        out = runScriptLines(host,
                  "tap " + at + "\nframes 2\nshot result\nnodes\nkv finishGateId_" + game +
                      "\nwait 2\nshot stars\nback\nwait 1.5\nscene\n",
                  shots.path());
        EXPECT_NE(nodeCentre(out, "node sprite " + game + "_result_success.png "), "");
        EXPECT_NE(nodeCentre(out, "node sprite " + game + "_btn_start.png "), "");
        EXPECT_TRUE(has(out, "kv finishGateId_" + game + " 1"));
        EXPECT_EQ(out.back(), "scene Game" + std::string(c.game) + "GateSence");
        EXPECT_EQ(shots.list(),
                  (std::vector<std::string>{"answering.png", "listening.png", "result.png", "stars.png"}));
        host.shutdown();
    }
}
