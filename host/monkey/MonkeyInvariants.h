#pragma once
// What must hold after every monkey event, whatever the input:
//   - while the app runs, one scene is running;
//   - a stored key changes only to a value in its range (core/PersistedKeys.h; coins
//     and the menu counter may pass their read ceiling, never go below 0), and a game's
//     progress only rises (the values the monkey itself stores at a start are taken as
//     they are, out of range or not);
//   - the text table stays as it was loaded at the first start.
// Sanitizer reports are not checked here: in a sanitizer build they end the process.
// The text table (some two thousand entries) is compared a slice each event, so that the
// check stays cheap, and whole at every start.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

namespace host {

class GameHost;

class MonkeyInvariants {
public:
    // After a launch: takes the store as the game starts with it, and compares the text
    // table with the first start's. "" when it matches, else what differs.
    std::string startRun();
    // After an event: "" when everything holds, else what broke.
    std::string check(const GameHost& game);

private:
    std::string checkStore();
    std::string checkTextSlice();
    std::string compareText(size_t from, size_t count) const;

    std::vector<std::optional<int>> stored_;  // per key of keys::kAll
    std::vector<std::pair<std::string, engine::Value>> text_;  // the first start's table, in a fixed order
    size_t textCursor_ = 0;
};

}  // namespace host
