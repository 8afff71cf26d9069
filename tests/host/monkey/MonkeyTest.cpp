// The monkey soak: its options, the faults its invariants catch, the same events for the
// same seed, a failure's replayable script, and a bounded soak of the real program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/PersistedKeys.h"
#include "engine/base/Value.h"
#include "engine/platform/Configuration.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/monkey/MonkeyEvents.h"
#include "host/monkey/MonkeyInvariants.h"
#include "tests/support/TempDir.h"
#include "tests/support/CommandLineArgs.h"
#include "tests/support/TestGame.h"

namespace {

using test::parseArgs;

// The shots folder doubles as the place a failing run leaves its script: the replay test reads
// monkey-seed3.txt from the folder passed here.
host::RunnerOptions monkeyOptions(long long events, uint64_t seed, const std::string& shots) {
    host::RunnerOptions options;
    options.host.assetsDir = test::assetsDir();
    options.shotsDir = shots;
    options.monkey.events = events;
    options.monkey.seed = seed;
    return options;
}

// A file that cannot be opened reads as "", so a missing script shows up in the callers as a line
// that was not found, not as an exception.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The line of `out` that starts with `prefix`, or "".
std::string lineStarting(const std::string& out, const std::string& prefix) {
    std::istringstream lines(out);
    // rfind with position 0 can match only at the start of the line, and the first matching line
    // wins, so a caller after a later line needs a longer prefix.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

}  // namespace

TEST(Monkey, OptionsSelectTheSoakHeadlessAndRefuseBadCounts) {
    // The seed is 2^64 - 1, the largest uint64_t; reading it through a signed or floating-point
    // type would fail or change it.
    const host::CommandLine cl = parseArgs({"--monkey", "5000", "--seed", "18446744073709551615"});
    ASSERT_EQ(cl.error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.runner.monkey.events, 5000);
    EXPECT_EQ(cl.runner.monkey.seed, 18446744073709551615ULL);
    EXPECT_FALSE(cl.runner.monkey.draw);
    EXPECT_TRUE(parseArgs({"--monkey", "1", "--shots", "s"}).runner.monkey.draw);
    // The rows cover zero, negative, non-numeric and absent counts, then a fractional and a
    // negative seed. The row without a value is why the message below checks the size before it
    // reads bad[1].
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--monkey", "0"}, {"--monkey", "-3"}, {"--monkey", "many"}, {"--monkey"}, {"--seed", "1.5"}, {"--seed", "-1"}}) {
        EXPECT_NE(parseArgs(bad).error, "") << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
    }
}

TEST(Monkey, EventsAreScriptLinesTheRunnerAccepts) {
    host::MonkeyRandom random(42);
    // Indexed by the numeric value of Kind, so it needs a slot for each kind that drawEvent can
    // return; a new kind means a larger array.
    int kinds[5] = {};
    for (int i = 0; i < 5000; ++i) {
        // Even rounds allow typing and odd rounds forbid it, so both ways of drawing go through
        // the parser.
        const host::MonkeyEvent e = host::drawEvent(random, i % 2 == 0);
        ++kinds[int(e.kind)];
        const host::ScriptParseResult parsed = host::parseScript(e.line);
        ASSERT_TRUE(parsed.ok) << e.line << ": " << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u);
        if (e.kind == host::MonkeyEvent::Kind::TYPE) {
            EXPECT_EQ(parsed.commands[0].word, e.text);
        }
    }
    // A kind that never came up in 5000 draws would have passed the checks above untested.
    for (int count : kinds) EXPECT_GT(count, 0);
    host::MonkeyRandom untyped(42);
    for (int i = 0; i < 5000; ++i) EXPECT_NE(host::drawEvent(untyped, false).kind, host::MonkeyEvent::Kind::TYPE);
}

// Each row changes the state behind the game's back, as a faulty scene would.
TEST(Monkey, InvariantsCatchStoreAndTextFaults) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* report;
    };
    // The rows build on the state set up in the loop: progress stands at 6 when the fault runs, so
    // writing 3 is a fall although 3 is a valid level. The 85 is one past the upper limit of 84.
    // Changing a text and adding one are separate rows because they lead to different reports.
    const Case cases[] = {
        {"progress falls", [] { keys::write(keys::kFinishGateIdGame602, 3); }, "progress fell"},
        {"progress beyond the last level", [] { keys::write(keys::kFinishGateIdGame667, 85); }, "outside 0..84"},
        {"coins below 0", [] { keys::write(keys::kPointGame602, -1); }, "outside 0.."},
        {"no such game", [] { keys::write(keys::kSavedItemNo, 5); }, "outside 1..4"},
        {"text changed", [] { engine::Configuration::getInstance()->setValue("game602_answer_1", engine::Value("x")); },
         "the text table changed"},
        {"text added", [] { engine::Configuration::getInstance()->setValue("extra", engine::Value(1)); }, "entries, not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame game;
        game.bootToMenu(test::withKeys({{"finishGateId_game602", 5}}));
        host::MonkeyInvariants invariants;
        // startRun comes after the boot and before the fault, and a clean check follows it, so a
        // report further down can only come from the fault.
        ASSERT_EQ(invariants.startRun(), "");
        ASSERT_EQ(invariants.check(game.host()), "");
        keys::write(keys::kFinishGateIdGame602, 6);  // rising progress is fine
        ASSERT_EQ(invariants.check(game.host()), "");
        c.fault();
        std::string report;
        // The report need not come on the first check after the fault, so up to 1000 are made,
        // stopping at the first one. If none comes, report stays empty and the search below fails.
        for (int event = 0; event < 1000 && report.empty(); ++event) report = invariants.check(game.host());
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
    }
}

TEST(Monkey, TheSameSeedPlaysTheSameEvents) {
    TempDir tmp;
    std::string runs[2];
    for (std::string& out : runs) {
        std::ostringstream o, e;
        ASSERT_EQ(host::runMonkey(monkeyOptions(4000, 11, tmp.path()), o, e), 0) << e.str();
        out = o.str();
    }
    // Finding a level select here also shows that the line exists: lineStarting gives "" for a
    // missing line, and two missing lines would compare equal below.
    const std::string scenes = lineStarting(runs[0], "monkey: events by scene:");
    EXPECT_NE(scenes.find("GateSence"), std::string::npos) << runs[0];
    EXPECT_EQ(lineStarting(runs[0], "monkey: 4000 events"), lineStarting(runs[1], "monkey: 4000 events"));
    EXPECT_EQ(scenes, lineStarting(runs[1], "monkey: events by scene:"));
}

// A failure names the seed and the event, and its script, run by the runner with the
// stored values it names, leads to the same screen.
TEST(Monkey, AFailureWritesAScriptThatReplaysIt) {
    TempDir tmp;
    // A check returns "" while all is well and a message when it fails. Reaching this scene is no
    // fault; it serves as a failure that ordinary play can produce.
    const host::MonkeyCheck reachesGame666 = [](const host::GameHost& game) {
        return game.runningSceneName() == "Game666GateSence" ? std::string("reached game 666") : std::string();
    };
    std::ostringstream out, err;
    // 200000 is a ceiling: if seed 3 did not reach the scene within it, the run would not return
    // the 1 expected for a failure.
    ASSERT_EQ(host::runMonkey(monkeyOptions(200000, 3, tmp.path()), out, err, reachesGame666), 1);
    const std::string path = tmp.path() + "/monkey-seed3.txt";
    EXPECT_NE(err.str().find("monkey: seed 3, event "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(path), std::string::npos) << err.str();
    const std::string script = fileText(path);
    const std::string replay = lineStarting(script, "# replay: tunelore --headless");
    ASSERT_NE(replay, "") << script;
    EXPECT_NE(lineStarting(script, "# failed at event "), "") << script;

    host::RunnerOptions options;
    options.host.assetsDir = test::assetsDir();
    // Takes the stored values out of the replay line, split at white space. After each --kv the
    // next word is cut at its first '=', so finishGateId_game602=5 would become the key
    // finishGateId_game602 with the number 5. Other words are skipped, and std::stoi throws on a
    // value that is not a number.
    std::istringstream words(replay);
    for (std::string word; words >> word;) {
        if (word != "--kv") continue;
        words >> word;
        const size_t eq = word.find('=');
        options.host.presetKeys.emplace_back(word.substr(0, eq), std::stoi(word.substr(eq + 1)));
    }
    // Appending keeps the recorded events and makes the runner print the scene they end in. The
    // temporary stream closes at the end of this statement, so the line is on disk before the
    // runner opens the file.
    std::ofstream(path, std::ios::app) << "scene\n";
    options.scriptFile = path;
    options.shotsDir = tmp.path();
    std::ostringstream replayOut, replayErr;
    ASSERT_EQ(host::runHeadless(options, replayOut, replayErr), 0) << replayErr.str();
    // The whole output is compared, so the replayed events must print nothing of their own.
    EXPECT_EQ(replayOut.str(), "scene Game666GateSence\n") << replayErr.str();
}

// The soak CI runs: the real program, TUNELORE_MONKEY_EVENTS events (50 000 unless set)
// from seed TUNELORE_MONKEY_SEED (1 unless set). Under the sanitizer build a sanitizer
// report ends the program, and this test shows its output.
TEST(Monkey, ASoakOfTheProgramHoldsEveryInvariant) {
    const char* events = std::getenv("TUNELORE_MONKEY_EVENTS");
    const char* seed = std::getenv("TUNELORE_MONKEY_SEED");
    TempDir tmp;
    // The data folder lies inside the test's temporary folder, and 2>&1 puts error output into the
    // same pipe, so a failure message shows both streams.
    const std::string command = std::string("'") + TUNELORE_BIN + "' --monkey " + (events ? events : "50000") +
                                " --seed " + (seed ? seed : "1") + " --assets '" + test::assetsDir() + "' --data '" +
                                tmp.file("data") + "' 2>&1";
    std::string output;
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    // pclose gives a wait status, not an exit code: a program killed by a signal fails WIFEXITED,
    // and only a normal exit with 0 passes. The pipe is read to its end first, so the program
    // cannot block on a full pipe.
    const int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("every invariant held"), std::string::npos) << output;
    std::cout << lineStarting(output, "monkey: ") << "\n" << lineStarting(output, "monkey: events by scene") << "\n";
}
