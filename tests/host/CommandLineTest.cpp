// The program's options: the window takes the headless runner's options, deployment
// settings are collected, malformed values are refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "tests/support/CommandLineArgs.h"

namespace {

using test::parseArgs;

}  // namespace

TEST(CommandLine, TheWindowTakesTheRunnersOptions) {
    const host::CommandLine cl = parseArgs({"--assets", "/a", "--data", "/d", "--size", "720x1280", "--kv", "savedItemNo=2",
                                        "--script", "s.txt", "--shots", "out"});
    ASSERT_EQ(cl.error, "");
    EXPECT_FALSE(cl.headless);
    EXPECT_FALSE(cl.hasWindow);
    EXPECT_EQ(cl.runner.host.assetsDir, "/a");
    EXPECT_EQ(cl.runner.host.dataDir, "/d");
    // The size is split at the "x": width first, then height.
    EXPECT_EQ(cl.runner.host.width, 720);
    EXPECT_EQ(cl.runner.host.height, 1280);
    ASSERT_EQ(cl.runner.host.presetKeys.size(), 1u);
    EXPECT_EQ(cl.runner.host.presetKeys[0], (std::pair<std::string, int>("savedItemNo", 2)));
    EXPECT_EQ(cl.runner.scriptFile, "s.txt");
    EXPECT_EQ(cl.runner.shotsDir, "out");
    EXPECT_TRUE(parseArgs({"--headless"}).headless);
    EXPECT_TRUE(parseArgs({"--has-window"}).hasWindow);
}

TEST(CommandLine, SettingsAreCollectedAndTheLastOfAKeyWins) {
    const host::CommandLine cl =
        parseArgs({"--setting", "server=http://127.0.0.1:8080", "--setting", "empty=", "--setting", "server=a=b"});
    ASSERT_EQ(cl.error, "");
    // A setting is split at its first "=", so "server=a=b" has the value "a=b" and replaces the
    // earlier URL. "empty=" is kept as a key with an empty value, unlike "novalue" in the next
    // test, which has no "=" at all.
    EXPECT_EQ(cl.settings, (std::map<std::string, std::string>{{"server", "a=b"}, {"empty", ""}}));
    EXPECT_NE(std::string(host::kUsage).find("--setting KEY=VALUE"), std::string::npos);
}

TEST(CommandLine, MalformedOptionsAreRefusedWithAReason) {
    // Besides missing values and an unknown option, these cover a key without a name, trailing
    // text after a valid size, and a value that is no integer. "10x800" has the right form, so it
    // is refused for its width of 10.
    const std::vector<std::vector<std::string>> cases = {
        {"--setting"},           {"--setting", "novalue"}, {"--setting", "=x"},   {"--size", "480"},
        {"--size", "10x800"},    {"--size", "480x800x2"},  {"--kv", "key=abc"},   {"--script"},
        {"--fullscreen"},
    };
    for (const auto& args : cases) {
        const host::CommandLine cl = parseArgs(args);
        // The wording of the reason is left open; it just must not be empty.
        EXPECT_NE(cl.error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}
