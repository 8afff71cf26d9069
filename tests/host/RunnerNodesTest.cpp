// The runner's `nodes` listing and its --epoch option: a script finds the tile with the
// right text and taps it, and the same epoch replays the same tiles.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/TextTable.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/script/NodeList.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace {

// From the main menu to the answers of level 1 of the game at list position `item` (the
// consent given before, so no dialog holds the start button).
const char* const kToTheAnswers =
    "wait 2\ntap 50 15\nwait 1.5\ntap 50 45\nwait 1.5\n"
    "tap %LEVEL1%\nwait 2.5\nscene\nshot listening\ntap %STOP%\nframes 2\nshot answering\n";

// The search restarts at the beginning after each replacement, so `with` must not contain `what`,
// or the loop would not end.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
    return text;
}

// Runs a script on a booted host; the output lines.
std::vector<std::string> run(host::GameHost& game, const std::string& script, const std::string& shots) {
    const host::ScriptParseResult parsed = host::parseScript(script);
    // The fatal ASSERT macros need a function returning void, so a parse error is recorded here
    // and the call goes on with the parsed commands. The host stays booted, which lets a later
    // script continue where this one stopped.
    EXPECT_TRUE(parsed.ok) << parsed.error;
    std::ostringstream out, err;
    host::runCommands(game, parsed.commands, shots, out, err);
    EXPECT_EQ(err.str(), "");
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "X Y" of the first listed node whose line starts with `prefix`, or "".
std::string centreOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        // Skips the four characters of " at " and reads two words: "... tag 34 at 25 57 size 45
        // 8.63" gives "25 57", ready to follow `tap`.
        std::istringstream words(line.substr(line.find(" at ") + 4));
        std::string x, y;
        words >> x >> y;
        return x + " " + y;
    }
    return "";
}

}  // namespace

TEST(RunnerNodes, ListsPicturesAndTextsWithTagCentreAndSize) {
    // Numbers show at most two decimals, without trailing zeros. 8.625 is exact in binary, so 8.63
    // fixes that a half rounds up, where printf would normally round to the even 8.62.
    host::ListedNode sprite{false, "game602_answerbg.png", 34, 25, 57, 45, 8.625f};
    EXPECT_EQ(host::formatNode(sprite), "node sprite game602_answerbg.png tag 34 at 25 57 size 45 8.63");
    host::ListedNode label{true, "Say \"so\"", -1, 30, 84.2f, 2.3333f, 0};
    EXPECT_EQ(host::formatNode(label), "node label \"Say \\\"so\\\"\" tag -1 at 30 84.2 size 2.33 0");
}

TEST(RunnerNodes, AScriptFindsTheRightTileAndPlaysTheLevelThrough) {
    struct Case {
        int item, width, height;
        const char *level1, *stop, *answerKey, *game;
    };
    // Two games at two window sizes; list positions 1 and 4 open game602 and game667, and the
    // points to tap differ between them.
    const Case cases[] = {
        {1, 480, 800, "10 80", "50 10", "game602_answer_1", "game602"},
        {4, 720, 1280, "14 80", "50 15", "game667_music_1", "game667"},
    };
    for (const Case& c : cases) {
        TempDir shots;
        host::HostOptions options = test::withKeys({{"savedItemNo", c.item}, {"appUseTime_new", 1}});
        options.assetsDir = test::assetsDir();
        options.width = c.width;
        options.height = c.height;
        host::GameHost game;
        ASSERT_TRUE(game.boot(options));
        std::string script = replaced(replaced(kToTheAnswers, "%LEVEL1%", c.level1), "%STOP%", c.stop);
        std::vector<std::string> out = run(game, script + "nodes\n", shots.path());
        // `scene` is the first command in the script that asks for output, so its line comes
        // first.
        ASSERT_EQ(out[0], std::string("scene Game") + (c.item == 1 ? "602" : "667") + "GameSence");
        // The right tile's text, found by what it says; its tile has the level's tag.
        const std::string text = TextTable::text(c.answerKey);
        ASSERT_FALSE(text.empty());
        // The space after "tag 1" keeps tags such as 10 from matching.
        const std::string at = centreOf(out, "node label \"" + text + "\" tag 1 ");
        ASSERT_NE(at, "") << text;
        // The text and its tile must share one centre, or tapping the text's position might miss
        // the tile.
        EXPECT_EQ(at, centreOf(out, std::string("node sprite ") + c.game + "_answerbg.png tag 1 "));
        // This continues the same game: 12 frames after the tap the mark is on screen, and the
        // longer wait leads to the result. The two `kv` commands come last so that their lines can
        // be read from the end of the output.
        out = run(game,
                  "tap " + at + "\nframes 12\nshot mark\nnodes\nwait 2\nshot result\nkv finishGateId_" + c.game +
                      "\nkv point_" + c.game + "\n",
                  shots.path());
        EXPECT_NE(centreOf(out, std::string("node sprite ") + c.game + "_answer_right.png tag 1 "), "");
        EXPECT_EQ(out[out.size() - 2], std::string("kv finishGateId_") + c.game + " 1");
        EXPECT_EQ(out.back(), std::string("kv point_") + c.game + " 53");
        EXPECT_EQ(shots.list(), (std::vector<std::string>{"answering.png", "listening.png", "mark.png", "result.png"}));
        // Each case boots its own host, so this one is shut down before the next starts.
        game.shutdown();
    }
}

TEST(RunnerNodes, TheEpochPinsTheDrawsOfTheTiles) {
    auto tiles = [](std::time_t epoch) {
        host::HostOptions options;
        options.assetsDir = test::assetsDir();
        options.pinnedTime = epoch;
        options.presetKeys = {{"appUseTime_new", 1}};  // consent given before: no dialog over the menu
        host::GameHost game;
        EXPECT_TRUE(game.boot(options));
        TempDir shots;
        std::string ids;
        const std::string script = replaced(replaced(kToTheAnswers, "%LEVEL1%", "10 80"), "%STOP%", "50 10");
        // The prefix has 32 characters, so 33 skips the space after it and the cut runs to " at":
        // a line with tag 34 adds "tag 34". The joined tags, in listing order, show which tiles
        // were drawn and in what order.
        for (const std::string& line : run(game, script + "nodes\n", shots.path()))
            if (line.rfind("node sprite game602_answerbg.png", 0) == 0) ids += line.substr(33, line.find(" at") - 33);
        game.shutdown();
        return ids;
    };
    const std::string first = tiles(1700000000);
    // Without this check, two runs that list no tiles would count as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(tiles(1700000000), first);
    // One second later is already a different draw, so the epoch really reaches the random choice.
    EXPECT_NE(tiles(1700000001), first);

    const auto parse = [](std::vector<std::string> args) {
        // The program name takes the place of argv[0]. It goes in before the pointers are
        // collected, because inserting may move the strings they point to.
        args.insert(args.begin(), "tunelore");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return host::parseCommandLine(int(argv.size()), argv.data());
    };
    EXPECT_EQ(parse({"--epoch", "1700000000"}).runner.host.pinnedTime, 1700000000);
    EXPECT_EQ(parse({}).runner.host.pinnedTime, host::HostOptions().pinnedTime);
    // An epoch must be a whole number that is not negative.
    for (const char* bad : {"-1", "soon", "1.5"}) EXPECT_NE(parse({"--epoch", bad}).error, "") << bad;
}
