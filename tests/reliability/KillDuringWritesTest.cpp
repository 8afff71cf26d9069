// Progress is never lost: the real program is killed (SIGKILL) at random moments while it
// writes the store, through its launch options and through play (choosing games; playing
// levels of game 602, which stores progress and coins), and after every kill the
// store opens as it is (never set aside as corrupt), holds only values that were written,
// and holds every value whose write had returned.
//
// The program runs a touch script whose "kv" lines, printed after each step that writes,
// tell which values had been written when it died (the runner sends each command's output
// at once). Each round of play starts with a "scene" line: from there until the round's
// "kv" lines any of the round's values may be on disk.
//
// 200 kills by default, spread over four programs at a time; TUNELORE_KILLS=N runs N.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "core/PersistedKeys.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/UserDefaultFormat.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "host/script/NodeList.h"
#include "scenes/games/QuizLayer.h"
#include <functional>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int>;

// One round of play as script lines, and the values it may write to each key. The round's
// first output line must be its "scene" marker, printed before anything it writes.
using ValueTest = std::function<bool(int)>;
struct Round {
    std::string script;
    std::map<std::string, ValueTest> mayWrite;
};

ValueTest oneOf(std::set<int> values) {
    return [values](int v) { return values.count(v) > 0; };
}

// From the menu or the game selection to the game selection, then a tap on the centred
// game or on a neighbour peeking in at either side (which may be none): a choice writes
// "savedItemNo" and opens a level select; back returns to the game selection, or from the
// game selection to the menu.
Round chooseAGame(std::mt19937& rng) {
    static const int kTapX[] = {5, 50, 95};
    std::ostringstream s;
    s << "tap 50 15\nwait 1.2\nscene\n"
      << "tap " << kTapX[rng() % 3] << " 45\nwait 1.2\nkv savedItemNo\n"
      << "back\nwait 1.2\n";
    return {s.str(), {{keys::kSavedItemNo.name, oneOf({1, 2, 3, 4})}}};
}

// Where level L of game 602 is played from: its icon on page 1 of the level select, its
// right tile and a wrong one (the draws follow the pinned calendar moment, so they are
// the same in every run), and the result panel's main button.
struct QuizPlaces {
    std::map<int, std::string> icon, rightTile, wrongTile;
    std::string mainButton;
};

constexpr int kQuizLevels = 8;  // levels 1 to 8 of game 602

// Plays each level once in this process to find its places.
QuizPlaces findQuizPlaces() {
    QuizPlaces places;
    auto text = [](float x, float y) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f %.2f", x, y);
        return std::string(buf);
    };
    for (int level = 1; level <= kQuizLevels; ++level) {
        test::TestGame game;
        game.bootToMenu(test::withKeys({{"savedItemNo", 1}, {"finishGateId_game602", kQuizLevels}, {"appUseTime_new", 1}}));
        game.tap(50, 15);
        EXPECT_TRUE(game.runUntilScene("GateSence"));
        game.tap(50, 45);
        EXPECT_TRUE(game.runUntilScene("Game602GateSence"));
        const int column = (level - 1) % 5, row = (level - 1) / 5;
        places.icon[level] = text(10 + 20 * column, 80 - 10 * row);
        game.tap(10 + 20 * column, 80 - 10 * row);
        EXPECT_TRUE(game.runUntilScene("Game602GameSence"));
        game.wait(2.5f);
        game.tap(50, 10);  // stop listening
        game.frames(2);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        for (const host::ListedNode& n : host::visibleNodes(game.layer(), win.width, win.height)) {
            if (n.isLabel || n.content != "game602_answerbg.png") continue;
            (n.tag == level ? places.rightTile : places.wrongTile)[level] = text(n.x, n.y);
        }
        if (!places.rightTile.count(level)) continue;
        game.tap(std::stof(places.rightTile[level]), std::stof(places.rightTile[level].substr(places.rightTile[level].find(' '))));
        game.wait(3);
        if (auto* quiz = dynamic_cast<QuizLayer*>(game.layer()); quiz && quiz->mainButton) {
            const auto at = game.percentOf(quiz->mainButton);
            places.mainButton = text(at.first, at.second);
        }
    }
    return places;
}

// Game 602's level after `progress` (replayed once every level of the set is passed),
// answered right or wrong; back to the level select by the main button. A right answer
// on a new level stores it as progress; coins change and are stored as their pictures land.
Round playALevel(const QuizPlaces& places, int& progress, bool right) {
    const int level = std::min(progress + 1, kQuizLevels);
    std::ostringstream s;
    s << "tap " << places.icon.at(level) << "\nwait 2.5\nscene\ntap 50 10\nframes 2\n"
      << "tap " << (right ? places.rightTile : places.wrongTile).at(level) << "\nwait 3\n"
      << "kv " << keys::kFinishGateIdGame602.name << "\nkv " << keys::kPointGame602.name << "\n"
      << "tap " << places.mainButton << "\nwait 1.5\n";
    Round round{s.str(), {{keys::kPointGame602.name, [](int v) { return v >= 0; }}}};
    if (right && level > progress) {
        round.mayWrite[keys::kFinishGateIdGame602.name] = oneOf({level});
        progress = level;
    }
    return round;
}

// What the program writes at launch: every persisted key, through the store's API.
Values randomPresets(std::mt19937& rng) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    return {
        {keys::kFinishGateIdGame602.name, in(0, 140)}, {keys::kFinishGateIdGame665.name, in(0, 105)},
        {keys::kFinishGateIdGame666.name, in(0, 210)}, {keys::kFinishGateIdGame667.name, in(0, 84)},
        {keys::kPointGame602.name, in(0, 100000)},     {keys::kPointGame667.name, in(0, 100000)},
        {keys::kSavedItemNo.name, in(1, 4)},           {keys::kAppUseTimeNew.name, in(1, 1000)},  // a returning player
    };
}

struct Run {
    Values presets;
    std::vector<Round> rounds;
    std::string script;
    int finalProgress = -1;  // a run of levels: the progress it reaches when played whole
    int outputLines = 0;     // lines the whole run prints
};

// A run of game choices, or (when `places` is given) of game 602's levels.
Run makeRun(std::mt19937& rng, int rounds, const QuizPlaces* places) {
    Run run;
    run.presets = randomPresets(rng);
    int progress = 0;
    if (places) {
        progress = int(rng() % 4);
        run.presets[keys::kSavedItemNo.name] = 1;
        run.presets[keys::kFinishGateIdGame602.name] = progress;
        run.presets[keys::kPointGame602.name] = int(rng() % 1000);
    }
    for (const auto& p : run.presets) run.script += "kv " + p.first + "\n";  // the launch's writes returned
    run.script += "wait 2.5\n";  // the loading scene, then the menu
    if (places) run.script += "tap 50 15\nwait 1.5\ntap 50 45\nwait 1.5\n";  // game 602's level select
    for (int i = 0; i < rounds; ++i) {
        run.rounds.push_back(places ? playALevel(*places, progress, rng() % 4 != 0) : chooseAGame(rng));
        run.script += run.rounds.back().script;
    }
    if (places) run.finalProgress = progress;
    run.outputLines = int(run.presets.size()) + int(run.rounds.size()) * (places ? 3 : 2);  // kv lines, markers
    return run;
}

// Starts the program on `dataDir` with the run's presets and script; its output comes
// through `outFd`. The process id, or -1.
pid_t spawnProgram(const Run& run, const std::string& dataDir, const std::string& scriptFile, int& outFd) {
    std::vector<std::string> args = {TUNELORE_BIN, "--headless", "--assets", test::assetsDir(), "--data", dataDir,
                                     "--script",   scriptFile};
    for (const auto& p : run.presets) {
        args.push_back("--kv");
        args.push_back(p.first + "=" + std::to_string(p.second));
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    outFd = pipeFds[0];
    return pid;
}

std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

// What each key may hold on disk after the program died having printed `output`: what
// was known before it started or what its last "kv" line said, or a value it may have
// been writing since. std::nullopt stands for an absent key.
struct KeyState {
    std::optional<int> acked;
    std::vector<ValueTest> inFlight;
    bool allows(const std::optional<int>& stored) const {
        if (stored == acked) return true;
        for (const ValueTest& test : inFlight)
            if (stored && test(*stored)) return true;
        return false;
    }
};
using Allowed = std::map<std::string, KeyState>;

Allowed allowedAfter(const std::map<std::string, std::optional<int>>& before, const Run& run, const std::string& output) {
    Allowed allowed;
    for (const auto& [key, value] : before) allowed[key].acked = value;
    for (const auto& p : run.presets) allowed[p.first].inFlight = {oneOf({p.second})};  // absent unless known before
    size_t round = 0;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("scene ", 0) == 0) {  // a round begins to write
            if (round < run.rounds.size())
                for (const auto& [key, test] : run.rounds[round].mayWrite) allowed[key].inFlight.push_back(test);
            ++round;
        } else if (line.rfind("kv ", 0) == 0) {
            std::istringstream words(line.substr(3));
            std::string key, value;
            words >> key >> value;
            allowed[key].acked = value == "absent" ? std::nullopt : std::optional<int>(std::stoi(value));
            allowed[key].inFlight.clear();
        }
    }
    // Every build of the menu counts itself in "appUseTime_new", the first one right after
    // the loading scene: past its last known value it may have counted any number of builds.
    KeyState& counter = allowed[keys::kAppUseTimeNew.name];
    const int counted = counter.acked.value_or(0);
    counter.inFlight.push_back([counted](int v) { return v > counted; });
    return allowed;
}

// Reads from `fd` into `out` until it holds `lines` lines; false at the end of the output.
bool readLines(int fd, int lines, std::string& out) {
    char buf[4096];
    while (std::count(out.begin(), out.end(), '\n') < lines) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out.append(buf, size_t(n));
    }
    return true;
}

std::vector<std::string> temporaries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind("UserDefault.kv.tmp-", 0) == 0) names.push_back(e.path().filename());
    return names;
}

struct Tally {
    std::atomic<int> kills{0}, endedFirst{0}, leftTemporaries{0};
};

std::mutex gStoreMutex;  // the store and file singletons of this process

// Kills `count` runs on one data folder, checking the store after each.
constexpr int kChoiceRounds = 40, kLevelRounds = 12;

// The moment of a kill: after a random number of the run's output lines (none: during its
// launch, which stores every key) and a random moment more, so that kills fall all along
// a run whatever the machine's speed; the rounds write just after their marker line.
void killRuns(int lane, int count, const QuizPlaces* places, Tally& tally) {
    std::mt19937 rng(1000 + lane);
    TempDir tmp;
    const std::string data = tmp.path() + "/data", scriptFile = tmp.path() + "/script.txt";
    std::map<std::string, std::optional<int>> known;  // on disk before the next run
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("lane " + std::to_string(lane) + " kill " + std::to_string(i));
        const bool levels = i % 2 == 1;
        const Run run = levels ? makeRun(rng, kLevelRounds, places) : makeRun(rng, kChoiceRounds, nullptr);
        std::ofstream(scriptFile) << run.script;
        int outFd = -1;
        const pid_t pid = spawnProgram(run, data, scriptFile, outFd);
        ASSERT_GT(pid, 0);
        const int lines = int(rng() % uint32_t(run.outputLines + 1));
        std::string output;
        if (readLines(outFd, lines, output)) {
            const auto upTo = std::chrono::microseconds(lines == 0 ? 80000 : 8000);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % uint64_t(upTo.count())));
        }
        ::kill(pid, SIGKILL);
        output += readAll(outFd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++tally.kills; else ++tally.endedFirst;
        if (!temporaries(data).empty()) ++tally.leftTemporaries;

        const std::string path = data + "/UserDefault.kv";
        engine::IntegerEntries onDisk;
        if (fs::exists(path)) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_TRUE(engine::parseUserDefaultFile(bytes.data(), bytes.size(), onDisk)) << bytes;
        }
        const Allowed allowed = allowedAfter(known, run, output);
        for (const auto& [key, state] : allowed) {
            const auto it = onDisk.find(key);
            const std::optional<int> stored = it == onDisk.end() ? std::nullopt : std::optional<int>(it->second);
            EXPECT_TRUE(state.allows(stored)) << key << " holds " << (stored ? std::to_string(*stored) : "nothing")
                                              << " after output:\n" << output;
        }
        for (const auto& e : onDisk) EXPECT_TRUE(allowed.count(e.first)) << "never written: " << e.first;

        {   // The game's own opening of the store: as it is, its temporaries gone.
            std::lock_guard<std::mutex> lock(gStoreMutex);
            engine::FileUtils::getInstance()->setWritablePath(data);
            engine::UserDefault::destroyInstance();
            for (const auto& e : onDisk)
                EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(e.first.c_str(), 0), e.second);
            engine::UserDefault::destroyInstance();
            engine::FileUtils::destroyInstance();
        }
        EXPECT_FALSE(fs::exists(path + ".corrupt")) << "the store was set aside";
        EXPECT_EQ(temporaries(data), std::vector<std::string>{});
        known.clear();
        for (const auto& e : onDisk) known[e.first] = e.second;
    }
}

// How long a whole run takes uncut; it also shows that the script plays as meant.
std::chrono::microseconds measureRun(const QuizPlaces* places) {
    std::mt19937 rng(1);
    TempDir tmp;
    const Run run = places ? makeRun(rng, kLevelRounds, places) : makeRun(rng, kChoiceRounds, nullptr);
    std::ofstream(tmp.path() + "/script.txt") << run.script;
    const auto start = std::chrono::steady_clock::now();
    int outFd = -1;
    const pid_t pid = spawnProgram(run, tmp.path() + "/data", tmp.path() + "/script.txt", outFd);
    if (pid <= 0) return {};
    const std::string output = readAll(outFd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(output.find("ended"), std::string::npos) << output;
    auto values = [&](const std::string& key) {
        std::vector<std::string> found;
        for (size_t at = output.find("kv " + key + " "); at != std::string::npos; at = output.find("kv " + key + " ", at + 1))
            found.push_back(output.substr(at + key.size() + 4, output.find('\n', at) - at - key.size() - 4));
        return found;
    };
    if (places) {
        const auto progress = values(keys::kFinishGateIdGame602.name);
        EXPECT_EQ(progress.back(), std::to_string(run.finalProgress)) << "the levels should be passed:\n" << output;
        const auto coins = values(keys::kPointGame602.name);
        EXPECT_GE(std::set<std::string>(coins.begin(), coins.end()).size(), 3u) << output;
    } else {
        const auto chosen = values(keys::kSavedItemNo.name);
        EXPECT_GE(std::set<std::string>(chosen.begin(), chosen.end()).size(), 3u)
            << "the rounds should choose several games:\n" << output;
    }
    return length;
}

}  // namespace

TEST(KillDuringWrites, TheStoreKeepsEveryReturnedWriteAndOnlyWrittenValues) {
    int kills = 200;
    if (const char* n = std::getenv("TUNELORE_KILLS")) kills = std::max(1, std::atoi(n));
    const QuizPlaces places = findQuizPlaces();
    ASSERT_EQ(places.rightTile.size(), size_t(kQuizLevels));
    ASSERT_EQ(places.wrongTile.size(), size_t(kQuizLevels));
    ASSERT_NE(places.mainButton, "");
    const auto choicesLength = measureRun(nullptr), levelsLength = measureRun(&places);
    ASSERT_GT(choicesLength.count(), 0);
    ASSERT_GT(levelsLength.count(), 0);
    constexpr int kLanes = 4;
    Tally tally;
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back(killRuns, lane, kills / kLanes + (lane < kills % kLanes ? 1 : 0), &places, std::ref(tally));
    for (auto& t : lanes) t.join();
    std::cout << "runs: " << kills << ", killed " << tally.kills << ", ended before the kill " << tally.endedFirst
              << ", left temporary files " << tally.leftTemporaries << "; a whole run takes "
              << choicesLength.count() / 1000 << " ms (game choices), " << levelsLength.count() / 1000
              << " ms (levels)\n";
    EXPECT_GT(tally.kills, kills / 2);
}
