// The headless runner's contract: its script language, its output lines, and the same
// output and screenshots on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HeadlessRunner.h"
#include "host/script/Script.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code;
    std::string out, err;
};

// Runs a script through a real file, as the program does, and captures both output streams.
// Without a shots path the screenshots go to this call's own temporary directory; pass one to
// examine them afterwards.
RunResult runScript(const std::string& script, const std::string& shots = "") {
    TempDir dir;
    const fs::path file = dir.file("script.txt");
    std::ofstream(file) << script;
    host::RunnerOptions options;
    options.host.assetsDir = test::assetsDir();
    options.scriptFile = file.string();
    options.shotsDir = shots.empty() ? dir.file("shots") : shots;
    std::ostringstream out, err;
    const int code = host::runHeadless(options, out, err);
    return {code, out.str(), err.str()};
}

// A file that can't be opened gives an empty string, not an error, so callers check the size too.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ScriptParser, AcceptsEveryCommandAndComments) {
    const auto r = host::parseScript(
        "# a comment\n\nwait 0.5\nframes 3\ntap 50 15\ndrag 10 50 90 50 0.3\nback\nshot menu_1\nscene\n"
        "kv savedItemNo\nlabels\nsprites\naudio\r\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.commands.size(), 11u);
    EXPECT_EQ(r.commands[3].numbers, (std::vector<float>{10, 50, 90, 50, 0.3f}));
    EXPECT_EQ(r.commands[4].line, 7);
}

TEST(ScriptParser, ReportsTheLineOfAMalformedCommand) {
    // Numbers must be finite and within range, frame counts whole, and shot names free of path
    // parts. The second number is the line expected in the error, counted from 1.
    const std::pair<const char*, int> cases[] = {
        {"wait 1\njump 3\n", 2},          {"tap 50\n", 1},          {"frames many\n", 1},
        {"wait 1\nwait -1\n", 2},         {"frames 2.5\n", 1},      {"shot ../escape\n", 1},
        {"shot a/b\n", 1},                {"kv\n", 1},              {"scene now\n", 1},
        {"wait 1e9\n", 1},                {"tap nan 3\n", 1},       {"drag 1 2 3 4\n", 1},
    };
    for (const auto& c : cases) {
        const auto r = host::parseScript(c.first);
        EXPECT_FALSE(r.ok) << c.first;
        EXPECT_EQ(r.errorLine, c.second) << c.first;
        // Valid commands before the bad line are dropped as well, so a caller can't run half a
        // script.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptParser, TypeTakesTheRestOfTheLineWithItsEscapes) {
    // One space after the word is the separator and the rest is text: "  type  two  spaces " keeps
    // one leading and one trailing space. Only the carriage return of the line end is removed.
    const std::pair<const char*, const char*> cases[] = {
        {"type hello\n", "hello"},
        {"  type  two  spaces \n", " two  spaces "},
        {"type a\\nb\\\\c & = + %\n", "a\nb\\c & = + %"},
        {"type \xE4\xBD\xA0\xE5\xA5\xBD\r\n", "\xE4\xBD\xA0\xE5\xA5\xBD"},
    };
    for (const auto& c : cases) {
        const auto r = host::parseScript(c.first);
        ASSERT_TRUE(r.ok) << c.first << ": " << r.error;
        ASSERT_EQ(r.commands.size(), 1u);
        EXPECT_EQ(r.commands[0].kind, host::ScriptCommand::Kind::TYPE);
        EXPECT_EQ(r.commands[0].word, c.second) << c.first;
    }
    for (const char* bad : {"type\n", "type \n", "wait 1\ntype\n"}) EXPECT_FALSE(host::parseScript(bad).ok) << bad;
}

TEST(ScriptParser, QuotesTextsWithEscapes) {
    EXPECT_EQ(host::quoteText("42%"), "\"42%\"");
    EXPECT_EQ(host::quoteText("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
    // Escaping the newline keeps a text of two lines on one output line.
    EXPECT_EQ(host::quoteText("two\nlines"), "\"two\\nlines\"");
}

TEST(HeadlessRunner, AMalformedScriptRunsNothingAndExitsTwo) {
    const RunResult r = runScript("kv savedItemNo\nfly away\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(":2:"), std::string::npos) << r.err;
}

TEST(HeadlessRunner, PrintsWhatTheScriptAsksToSee) {
    const RunResult r = runScript("labels\nwait 2\nscene\naudio\nkv savedItemNo\nback\nscene\n");
    EXPECT_EQ(r.code, 0);
    // The first `labels` comes before any wait and so sees the loading scene. `back` on the menu
    // ends the program, so the last `scene` prints no scene line, and the exit code is still 0.
    EXPECT_EQ(r.out,
              "label \"Loading...\"\n"
              "label \"1%\"\n"
              "scene MenuSence\n"
              "audio effect-preload ef_btn.mp3\n"
              "audio music-play bgmusic_menu.mp3 loop\n"
              "kv savedItemNo absent\n"
              "ended\n");
}

TEST(HeadlessRunner, TheSameScriptGivesTheSameOutputAndScreenshots) {
    const std::string script = "frames 5\nshot loading\nwait 3.3\nsprites\nshot menu\n";
    TempDir dir;
    const fs::path a = dir.file("tunelore-shots-a"), b = dir.file("tunelore-shots-b");
    const RunResult first = runScript(script, a.string());
    const RunResult second = runScript(script, b.string());
    ASSERT_EQ(first.code, 0);
    std::string firstOut = first.out, secondOut = second.out;
    // The two directory names differ in their last letter. Erasing 16 characters, the 15 of the
    // searched text and that letter, makes any printed paths equal.
    for (auto* s : {&firstOut, &secondOut})
        for (size_t at; (at = s->find("tunelore-shots-")) != std::string::npos;) s->erase(at, 16);
    EXPECT_EQ(firstOut, secondOut);
    for (const char* name : {"loading.png", "menu.png"}) {
        const std::string x = fileBytes(a / name), y = fileBytes(b / name);
        // Two missing files would both read as empty and compare equal; the minimum size rules
        // that out.
        EXPECT_GT(x.size(), 1000u) << name;
        // A plain truth check keeps a failure from printing the bytes of two images.
        EXPECT_TRUE(x == y) << name << " differs between runs";
    }
}
