/*
 * Works out which range a key belongs to and brings stored integers into it on reading. A key is
 * looked up by name among the catalogue's progress keys, then its coin keys, then the two fixed
 * keys, so a game's level range follows from its catalogue entry.
 */
#include "core/PersistedKeys.h"

#include <climits>
#include <cstring>

#include "core/GameCatalogue.h"

namespace keys {

namespace {
// Compares the text and not the pointers, since equal names may sit at different addresses.
bool sameKey(const IntegerKey& a, const IntegerKey& b) { return std::strcmp(a.name, b.name) == 0; }

const GameInfo* gameWithProgress(const IntegerKey& key) {
    for (const GameInfo* game : GameCatalogue::inListOrder)
        if (sameKey(game->progressKey, key)) return game;
    return nullptr;
}

bool isCoinKey(const IntegerKey& key) {
    for (const GameInfo* game : GameCatalogue::inListOrder)
        if (game->coinKey && sameKey(*game->coinKey, key)) return true;
    return false;
}
}  // namespace

bool isProgressKey(const IntegerKey& key) { return gameWithProgress(key) != nullptr; }

Range rangeOf(const IntegerKey& key) {
    if (const GameInfo* game = gameWithProgress(key)) return {0, game->levels};
    if (isCoinKey(key)) return {0, kCoinCeiling};
    if (sameKey(key, kSavedItemNo)) return {1, GameCatalogue::kGameCount};
    if (sameKey(key, kAppUseTimeNew)) return {0, INT_MAX - 1};
    return {INT_MIN, INT_MAX};
}

int read(const IntegerKey& key) {
    // The default is clamped as well: with 30 levels, a stored 45 reads as 30 and a stored -2 as
    // 0.
    return rangeOf(key).clamp(engine::UserDefault::getInstance()->getIntegerForKey(key.name, key.defaultValue));
}

}  // namespace keys
