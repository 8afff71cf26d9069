// Progress is never lost: the real program is killed (SIGKILL) at random moments while it
// writes the store, through its launch options and through play, and after every kill the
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

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int>;

// One round of play as script lines, and the values it may write to each key. The round's
// first output line must be its "scene" marker, printed before anything it writes.
struct Round {
    std::string script;
    std::map<std::string, std::set<int>> mayWrite;
};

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
    return {s.str(), {{keys::kSavedItemNo.name, {1, 2, 3, 4}}}};
}

// What the program writes at launch: every persisted key, through the store's API.
Values randomPresets(std::mt19937& rng) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    return {
        {keys::kFinishGateIdGame602.name, in(0, 140)}, {keys::kFinishGateIdGame665.name, in(0, 105)},
        {keys::kFinishGateIdGame666.name, in(0, 210)}, {keys::kFinishGateIdGame667.name, in(0, 84)},
        {keys::kPointGame602.name, in(0, 100000)},     {keys::kPointGame667.name, in(0, 100000)},
        {keys::kSavedItemNo.name, in(1, 4)},           {keys::kAppUseTimeNew.name, in(0, 1000)},
    };
}

struct Run {
    Values presets;
    std::vector<Round> rounds;
    std::string script;
};

Run makeRun(std::mt19937& rng, int rounds) {
    Run run;
    run.presets = randomPresets(rng);
    for (const auto& p : run.presets) run.script += "kv " + p.first + "\n";  // the launch's writes returned
    run.script += "wait 2.5\n";  // the loading scene, then the menu
    for (int i = 0; i < rounds; ++i) {
        run.rounds.push_back(chooseAGame(rng));
        run.script += run.rounds.back().script;
    }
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

// The values each key may hold on disk after the program died having printed `output`:
// what was known before it started or what its last "kv" line said, and whatever it may
// have been writing since. std::nullopt stands for an absent key.
using Allowed = std::map<std::string, std::set<std::optional<int>>>;

Allowed allowedAfter(const std::map<std::string, std::optional<int>>& before, const Run& run, const std::string& output) {
    std::map<std::string, std::optional<int>> acked = before;
    std::map<std::string, std::set<int>> inFlight;
    for (const auto& p : run.presets) {
        inFlight[p.first] = {p.second};
        acked.emplace(p.first, std::nullopt);  // absent, unless known before
    }
    size_t round = 0;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("scene ", 0) == 0) {  // a round begins to write
            if (round < run.rounds.size())
                for (const auto& [key, values] : run.rounds[round].mayWrite) inFlight[key] = values;
            ++round;
        } else if (line.rfind("kv ", 0) == 0) {
            std::istringstream words(line.substr(3));
            std::string key, value;
            words >> key >> value;
            acked[key] = value == "absent" ? std::nullopt : std::optional<int>(std::stoi(value));
            inFlight.erase(key);
        }
    }
    Allowed allowed;
    for (const auto& [key, value] : acked) allowed[key].insert(value);
    for (const auto& [key, values] : inFlight)
        for (int v : values) allowed[key].insert(v);
    return allowed;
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
void killRuns(int lane, int count, std::chrono::microseconds runLength, Tally& tally) {
    std::mt19937 rng(1000 + lane);
    TempDir tmp;
    const std::string data = tmp.path() + "/data", scriptFile = tmp.path() + "/script.txt";
    std::map<std::string, std::optional<int>> known;  // on disk before the next run
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("lane " + std::to_string(lane) + " kill " + std::to_string(i));
        const Run run = makeRun(rng, 40);
        std::ofstream(scriptFile) << run.script;
        int outFd = -1;
        const pid_t pid = spawnProgram(run, data, scriptFile, outFd);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % uint64_t(runLength.count())));
        ::kill(pid, SIGKILL);
        const std::string output = readAll(outFd);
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
        for (const auto& [key, values] : allowed) {
            const auto it = onDisk.find(key);
            const std::optional<int> stored = it == onDisk.end() ? std::nullopt : std::optional<int>(it->second);
            EXPECT_TRUE(values.count(stored)) << key << " holds " << (stored ? std::to_string(*stored) : "nothing")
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
std::chrono::microseconds measureRun() {
    std::mt19937 rng(1);
    TempDir tmp;
    const Run run = makeRun(rng, 40);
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
    std::set<std::string> chosen;
    for (size_t at = output.find("kv savedItemNo "); at != std::string::npos; at = output.find("kv savedItemNo ", at + 1))
        chosen.insert(output.substr(at, output.find('\n', at) - at));
    EXPECT_GE(chosen.size(), 3u) << "the rounds should choose several games:\n" << output;
    EXPECT_EQ(output.find("ended"), std::string::npos) << output;
    return length;
}

}  // namespace

TEST(KillDuringWrites, TheStoreKeepsEveryReturnedWriteAndOnlyWrittenValues) {
    int kills = 200;
    if (const char* n = std::getenv("TUNELORE_KILLS")) kills = std::max(1, std::atoi(n));
    const std::chrono::microseconds runLength = measureRun();
    ASSERT_GT(runLength.count(), 0);
    constexpr int kLanes = 4;
    Tally tally;
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back(killRuns, lane, kills / kLanes + (lane < kills % kLanes ? 1 : 0), runLength,
                           std::ref(tally));
    for (auto& t : lanes) t.join();
    std::cout << "runs: " << kills << ", killed " << tally.kills << ", ended before the kill " << tally.endedFirst
              << ", left temporary files " << tally.leftTemporaries << "; a whole run takes "
              << runLength.count() / 1000 << " ms\n";
    EXPECT_GT(tally.kills, kills / 2);
}
