#pragma once
// The monkey soak of the headless runner: `tunelore --headless --monkey N --seed S`.
//
// Plays N random events (MonkeyEvents.h) against the real game, checks the invariants of
// MonkeyInvariants.h after every one, and when the app ends launches it again on the same
// data folder, a quarter of the starts with random values stored first (out of range
// ones included). Without --shots nothing is drawn; with it every event is drawn too (the
// renderer under the same random states) and a failure leaves a picture.
//
// A failure prints the seed and the event number and writes the events of the failing
// run (since its last start) as a script, with the command that replays it from the store
// it started with. In a sanitizer build a sanitizer report ends the process; the monkey
// says the same and writes the same script before it goes.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace host {

class GameHost;
struct RunnerOptions;

struct MonkeyOptions {
    long long events = 0;  // 0: no monkey
    uint64_t seed = 0;
    bool draw = false;     // --shots was given
};

// A further check after every event: "" when it holds, else what broke.
using MonkeyCheck = std::function<std::string(const GameHost&)>;

// Runs options.monkey.events events. Exit code: 0 when every invariant held, 1 on a
// failure (or when the game cannot start).
int runMonkey(const RunnerOptions& options, std::ostream& out, std::ostream& err, const MonkeyCheck& extra = {});

}  // namespace host
