/*
 * Soaks the real game with seeded random input until the asked number of events is done or
 * something breaks. Each turn of the outer loop is one start of the app: it reads the store left
 * by the last start, may add random values, boots, plays through the loading scene, then draws,
 * runs and checks events until the game ends. A Record collects the replay header and the script
 * as the run goes, so that both an ordinary failure and the sanitizer callback can write them out
 * at once.
 */
#include "host/monkey/Monkey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include "core/PersistedKeys.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/texture/DecodedPictureMemo.h"
#include "host/HeadlessRunner.h"
#include "host/monkey/MonkeyEvents.h"
#include "host/monkey/MonkeyInvariants.h"

// Present in sanitizer builds only: a function the sanitizer runtime calls before it ends
// the process on a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace fs = std::filesystem;

namespace host {

namespace {

// One start in four stores random values first.
constexpr uint32_t kStoredValuesOneIn = 4;
// The upper bound on values drawn for one start; randomStoredValues takes 1 to 3.
constexpr uint32_t kMaxStoredValues = 3;

using Stored = std::vector<std::pair<std::string, int>>;

// A value for `key` from those that break careless code: the ends of int, just outside
// the key's range, its ends, or anywhere inside it.
int oddValue(MonkeyRandom& random, const keys::IntegerKey& key) {
    const keys::Range range = keys::rangeOf(key);
    switch (random.below(8)) {
        case 0: return INT_MIN;
        case 1: return -1;
        case 2: return 0;
        case 3: return range.min;
        case 4: return range.max;
        // Steps one past the maximum, except where that would overflow int.
        case 5: return range.max < INT_MAX ? range.max + 1 : range.max;
        case 6: return INT_MAX;
        // 1LL makes the span long long before the subtraction, since a wide range does not fit an
        // int. A range of 0..99 has span 100, so below() gives 0 to 99. The cap at 1 << 30 keeps
        // the offset within int, so in a wider range the values come from its lower part.
        default: return range.min + int(random.below(uint32_t(std::min<long long>(1LL + range.max - range.min, 1 << 30))));
    }
}

Stored randomStoredValues(MonkeyRandom& random) {
    Stored values;
    const uint32_t count = 1 + random.below(kMaxStoredValues);
    for (uint32_t i = 0; i < count; ++i) {
        // The same key may be drawn twice; both pairs are kept, in order.
        const keys::IntegerKey& key = keys::kAll[random.below(uint32_t(std::size(keys::kAll)))];
        values.emplace_back(key.name, oddValue(random, key));
    }
    return values;
}

// The persisted keys in the store of `dataDir`, as a start of the game finds them.
Stored storeOf(const std::string& dataDir) {
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    // Dropped so that the reads below open the store under `dataDir` instead of using an instance
    // made earlier. Both singletons are dropped again at the end, so the coming boot makes its
    // own. Call this only between runs, while no game is booted.
    engine::UserDefault::destroyInstance();
    Stored values;
    for (const keys::IntegerKey& key : keys::kAll) {
        int value = 0;
        if (readStoredInteger(key.name, value)) values.emplace_back(key.name, value);
    }
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    return values;
}

// What a failure leaves behind, kept where a sanitizer's last call can reach it.
struct Record {
    uint64_t seed = 0;
    long long event = 0;  // events done, the current one included
    std::string replayPath;
    std::string header;  // comments and the replay command
    std::string script;  // the events of the current run
};
// The sanitizer callback takes no argument, so it finds the record through this pointer. It points
// to a local of runMonkey and is cleared before that function returns.
Record* gRecord = nullptr;

bool writeReplay(const Record& r) {
    const size_t slash = r.replayPath.rfind('/');
    // The result is ignored because the folder usually exists already; if it is missing, open
    // fails below. One level is made, not a whole path.
    if (slash != std::string::npos && slash > 0) ::mkdir(r.replayPath.substr(0, slash).c_str(), 0755);
    const int fd = ::open(r.replayPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (const std::string* part : {&r.header, &r.script}) {
        size_t done = 0;
        while (ok && done < part->size()) {
            // write may take part of the data, so the loop goes on from `done`; 0 or an error ends
            // it and makes the result false.
            const ssize_t n = ::write(fd, part->data() + done, part->size() - done);
            ok = n > 0;
            if (ok) done += size_t(n);
        }
    }
    return ::close(fd) == 0 && ok;
}

// Runs while the process is going down, so it writes the replay itself and prints with write()
// instead of going through runMonkey's streams.
void onSanitizerReport() {
    if (!gRecord) return;
    gRecord->header += "# a sanitizer report at event " + std::to_string(gRecord->event) + "\n";
    const bool written = writeReplay(*gRecord);
    const std::string line = "monkey: seed " + std::to_string(gRecord->seed) + ", event " +
                             std::to_string(gRecord->event) + ": sanitizer report" +
                             (written ? "; the run's events are in " + gRecord->replayPath : "") + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
}

// Whether an edit box has the keyboard, so that typed text has somewhere to go.
bool hasTextFocus(const GameHost& game) {
    // Keeps the Director out of reach before the boot and after the end of the game.
    if (!game.isBooted() || game.hasEnded()) return false;
    const engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    return events && events->getTextFocus() != nullptr;
}

// Builds the command from what differs from the defaults: a 480x800 window adds no --size. The
// whole store is spelled out as --kv pairs, so the replay does not need the data folder of the
// soak.
std::string replayCommand(const RunnerOptions& options, const Stored& stored, const std::string& script) {
    std::string command = "tunelore --headless";
    if (options.host.assetsDir != TUNELORE_DEFAULT_ASSETS) command += " --assets " + options.host.assetsDir;
    if (options.host.width != 480 || options.host.height != 800)
        command += " --size " + std::to_string(options.host.width) + "x" + std::to_string(options.host.height);
    if (options.host.pinnedTime != HostOptions().pinnedTime)
        command += " --epoch " + std::to_string((long long)options.host.pinnedTime);
    for (const auto& [key, value] : stored) command += " --kv " + key + "=" + std::to_string(value);
    return command + " --script " + script;
}

}  // namespace

int runMonkey(const RunnerOptions& options, std::ostream& out, std::ostream& err, const MonkeyCheck& extra) {
    const MonkeyOptions& monkey = options.monkey;
    HostOptions host = options.host;
    bool ownsData = false;
    if (host.dataDir.empty()) {
        std::error_code ec;
        // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name. A
        // folder made here is removed at the end, on failure too; one given by the caller is kept.
        std::string pattern = (fs::temp_directory_path(ec) / "tunelore-monkey-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            err << "monkey: cannot make a data folder\n";
            return 1;
        }
        host.dataDir = pattern;
        ownsData = true;
    }

    // Stored values and events draw from this one sequence. An added, dropped or reordered draw
    // therefore changes everything after it for the same seed.
    MonkeyRandom random(monkey.seed);
    MonkeyInvariants invariants;
    Record record;
    record.seed = monkey.seed;
    gRecord = &record;
    // The symbol is weak, so its address is null in a build without a sanitizer.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerReport);
    std::map<std::string, long long> eventsByScene;
    std::ostream silent(nullptr);
    const auto started = std::chrono::steady_clock::now();
    long long starts = 0;
    double startSeconds = 0;  // launching and the loading scene, at each start
    int code = 0;
    // Each start of the app would decode every picture again; the files do not change
    // between starts, so the soak decodes each once (what the game sees is the same).
    engine::DecodedPictureMemo::setEnabled(true);
    // Declared before `game`, so it is destroyed after it: the memo stays on for the game's whole
    // life and is switched off on every way out.
    struct MemoOff {
        ~MemoOff() { engine::DecodedPictureMemo::setEnabled(false); }
    } memoOff;
    GameHost game;

    std::error_code ec;
    const std::string base = (fs::path(options.shotsDir) / ("monkey-seed" + std::to_string(monkey.seed))).string();
    record.replayPath = base + ".txt";

    auto fail = [&](const std::string& what, long long runStart) {
        fs::create_directories(options.shotsDir, ec);
        // With a run that began after event 1200 and a failure at 1234, the header says event
        // 1234, this run's 34.
        record.header += "# failed at event " + std::to_string(record.event) + " (this run's " +
                         std::to_string(record.event - runStart) + "): " + what + "\n";
        err << "monkey: seed " << monkey.seed << ", event " << record.event << ": " << what << "\n";
        if (writeReplay(record))
            err << "monkey: the events of this run are in " << record.replayPath << "; its first lines say how to replay it\n";
        else
            err << "monkey: cannot write " << record.replayPath << "\n";
        if (monkey.draw && game.isBooted() && game.saveScreenshot(base + ".png"))
            err << "monkey: the screen at the failure is " << base << ".png\n";
        code = 1;
    };

    while (code == 0 && record.event < monkey.events) {
        Stored stored = storeOf(host.dataDir);
        // The first start stores what --kv gave; any start may store random values.
        host.presetKeys = starts == 0 ? options.host.presetKeys : Stored{};
        if (random.below(kStoredValuesOneIn) == 0)
            for (const auto& kv : randomStoredValues(random)) host.presetKeys.push_back(kv);
        // Applies the presets to the copy read above, later pairs winning, so that the replay
        // command names the store as the boot will find it.
        for (const auto& kv : host.presetKeys) {  // the store this start finds
            bool replaced = false;
            for (auto& s : stored)
                if (s.first == kv.first) s.second = kv.second, replaced = true;
            if (!replaced) stored.push_back(kv);
        }
        const long long runStart = record.event;
        record.header = "# monkey seed " + std::to_string(monkey.seed) + ", start " + std::to_string(starts + 1) +
                        ", from event " + std::to_string(runStart + 1) + "\n# replay: " +
                        replayCommand(options, stored, record.replayPath) + "\n";
        const auto bootStarted = std::chrono::steady_clock::now();
        const bool booted = game.boot(host);
        int loadingFrames = 0;  // a start ends with the loading scene, which every start plays first
        // These frames are counted, not drawn as events, and head the script, so that a replay
        // reaches its first event after the same number of frames.
        while (booted && !game.hasEnded() && game.runningSceneName() == "LoadingSence") {
            game.stepFrame();
            ++loadingFrames;
        }
        record.script = "# the loading scene\nframes " + std::to_string(loadingFrames) + "\n";
        startSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bootStarted).count();
        if (!booted) {
            err << "monkey: cannot start: no content pack at '" << host.assetsDir << "'\n";
            code = 1;
            break;
        }
        ++starts;
        // Takes the baseline after loading and before the first event, as check() compares against
        // it.
        if (std::string fault = invariants.startRun(); !fault.empty()) {
            fail(fault, runStart);
            break;
        }
        while (record.event < monkey.events && !game.hasEnded()) {
            const MonkeyEvent event = drawEvent(random, hasTextFocus(game));
            ++eventsByScene[game.runningSceneName()];
            // Counted and added to the script before it runs, so a sanitizer report during the
            // event names it and the replay includes it.
            ++record.event;
            record.script += event.line;
            record.script += '\n';
            const ScriptParseResult parsed = parseScript(event.line);  // as its replay will run it
            runCommands(game, parsed.commands, options.shotsDir, silent, err);
            // The picture is thrown away; the call is there to exercise the renderer.
            if (monkey.draw) (void)game.screenshot();
            std::string fault = invariants.check(game);
            // The caller's check is asked only when the built-in invariants hold, so the first
            // fault found is the one reported.
            if (fault.empty() && extra) fault = extra(game);
            if (!fault.empty()) {
                fail(fault, runStart);
                break;
            }
        }
        // Ends the run before the next turn reads the store. After a fault it also comes after
        // fail(), which may need the game for its screenshot.
        game.shutdown();
    }
    // `record` is about to go out of scope, so the pointer and the callback are withdrawn first.
    gRecord = nullptr;
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    if (ownsData) {
        fs::remove_all(host.dataDir, ec);
    }
    if (code != 0) return code;

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "monkey: " << record.event << " events in " << starts << " starts, seed " << monkey.seed
        << ": every invariant held\n";
    // Leaves out launching and loading, so the second rate shows the cost of the events
    // themselves.
    const double playSeconds = seconds - startSeconds;
    out << "monkey: " << seconds << " s in all, " << startSeconds << " s of it launching and loading; "
        << (seconds > 0 ? (long long)(record.event / seconds) : 0) << " events/s in all, "
        << (playSeconds > 0 ? (long long)(record.event / playSeconds) : 0) << " events/s of play\n";
    out << "monkey: events by scene:";
    for (const auto& [scene, count] : eventsByScene) out << " " << scene << " " << count;
    out << "\n";
    return 0;
}

}  // namespace host
