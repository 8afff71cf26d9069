#pragma once
// The entries of the persistent key-value store, with the value a read gives while an
// entry is absent (a fresh installation) and the range every read is brought into.
#include "engine/platform/UserDefault.h"

namespace keys {

struct IntegerKey {
    const char* name;
    int defaultValue;
};

// Highest level answered right in each game; 0 when none.
constexpr IntegerKey kFinishGateIdGame602{"finishGateId_game602", 0};
constexpr IntegerKey kFinishGateIdGame665{"finishGateId_game665", 0};
constexpr IntegerKey kFinishGateIdGame666{"finishGateId_game666", 0};
constexpr IntegerKey kFinishGateIdGame667{"finishGateId_game667", 0};
// Coins of the two games that have them; never below 0.
constexpr IntegerKey kPointGame602{"point_game602", 50};
constexpr IntegerKey kPointGame667{"point_game667", 50};
// Position (from 1) in the game selection of the game chosen last.
constexpr IntegerKey kSavedItemNo{"savedItemNo", 1};
// Builds of the main menu since installation or the last refusal of consent.
constexpr IntegerKey kAppUseTimeNew{"appUseTime_new", 0};

constexpr IntegerKey kAll[] = {kFinishGateIdGame602, kFinishGateIdGame665, kFinishGateIdGame666,
                               kFinishGateIdGame667, kPointGame602,        kPointGame667,
                               kSavedItemNo,         kAppUseTimeNew};

// The values the game works with for a key: progress 0 to the game's level count, coins 0
// to kCoinCeiling, the chosen game 1 to the number of games, the menu counter 0 to one
// below INT_MAX (the menu stores it plus one). A name that is none of the keys above has
// the whole int range.
struct Range {
    int min, max;
    bool contains(int v) const { return v >= min && v <= max; }
    int clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};
// More coins than any play can earn; far enough below INT_MAX that adding a level's
// points never overflows.
constexpr int kCoinCeiling = 9999999;
Range rangeOf(const IntegerKey& key);
// Whether `key` is a game's progress, which only ever rises.
bool isProgressKey(const IntegerKey& key);

// The stored value brought into rangeOf(key) (the default while absent). The store is
// outside input (a damaged, restored or hand-edited file), so every read of the game goes
// through here; the stored value itself is left as it is until the game writes the key.
int read(const IntegerKey& key);

inline void write(const IntegerKey& key, int value) {
    engine::UserDefault::getInstance()->setIntegerForKey(key.name, value);
}

}  // namespace keys
