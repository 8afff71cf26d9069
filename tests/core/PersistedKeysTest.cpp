// The persisted keys: their defaults on a fresh installation, and values that survive a
// restart of the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/PersistedKeys.h"
#include "tests/support/TestGame.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program with a script; its standard output.
std::string runProgram(const std::string& args, const std::string& script) {
    // This directory holds just the script and goes away on return. Data that must outlive a run
    // needs a directory of the caller's, named in the arguments.
    TempDir dir;
    const fs::path file = dir.file("script.txt");
    // The stream is a temporary, so the script is flushed and closed by the end of this statement,
    // before the program starts.
    std::ofstream(file) << script;
    const std::string command = std::string(TUNELORE_BIN) + " --headless " + args + " --script " + file.string() +
                                " 2>/dev/null";
    std::string out;
    // If the pipe cannot be opened the output stays empty, and the comparisons in the tests fail.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // Waits for the program to end, so a following run does not overlap with this one on the
        // same data.
        pclose(p);
    }
    return out;
}

}  // namespace

TEST(PersistedKeys, AFreshInstallationReadsEveryDefault) {
    test::TestGame game;
    game.boot();
    const std::pair<const char*, int> expected[] = {
        {"finishGateId_game602", 0}, {"finishGateId_game665", 0}, {"finishGateId_game666", 0},
        {"finishGateId_game667", 0}, {"point_game602", 50},       {"point_game667", 50},
        {"savedItemNo", 1},          {"appUseTime_new", 0},
    };
    // The loop below indexes both lists together, so they must match in length and order; a key
    // added to kAll needs its default added here.
    ASSERT_EQ(std::size(keys::kAll), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(keys::kAll[i].name, expected[i].first);
        EXPECT_EQ(keys::read(keys::kAll[i]), expected[i].second) << expected[i].first;
        EXPECT_FALSE(game.kv(expected[i].first).has_value()) << "nothing is stored until a scene writes it";
    }
}

TEST(PersistedKeys, ValuesSurviveARestartOfTheProcess) {
    TempDir dir;
    // Both runs share this directory, which is what links them.
    const fs::path data = dir.file("data");
    const std::string first =
        runProgram("--data " + data.string() + " --kv savedItemNo=3 --kv point_game602=-7", "kv savedItemNo\n");
    EXPECT_EQ(first, "kv savedItemNo 3\n");
    // No values are passed this time, so those printed come from the first run's data. The key
    // that was never set reads as absent, not as its default.
    const std::string second = runProgram("--data " + data.string(),
                                          "kv savedItemNo\nkv point_game602\nkv finishGateId_game666\n");
    EXPECT_EQ(second, "kv savedItemNo 3\nkv point_game602 -7\nkv finishGateId_game666 absent\n");
}
