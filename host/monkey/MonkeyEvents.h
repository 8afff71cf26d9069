#pragma once
// The monkey's random input. Every event is one line of the headless runner's script
// language, so the events of a run, written one a line, are a script that replays it.
// Draws depend on the seed alone (no library distribution), so a seed gives the same
// events on every machine.
#include <cstdint>
#include <string>

namespace host {

// splitmix64: small, fast, and the same sequence everywhere.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // A whole number in [0, n); n > 0.
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }
    // Percent of the window in hundredths, 0.00 to 100.00, as the script writes it.
    std::string percent();

private:
    uint64_t state_;
};

struct MonkeyEvent {
    enum class Kind { TAP, DRAG, BACK, WAIT, TYPE };
    Kind kind;
    std::string line;  // the script line ("tap 12.34 56.78", "frames 7", "type abc")
    std::string text;  // TYPE: what is typed
};

// Taps anywhere, drags of random length and speed, the back key, waits from one frame to
// a second (mostly short), and typed text when `typing` (an edit box has the keyboard).
MonkeyEvent drawEvent(MonkeyRandom& random, bool typing);

}  // namespace host
