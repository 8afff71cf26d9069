/*
 * Defines one constant record per game and finds it by list position or by number. The records
 * hold pointers to the scenes' createScene functions, so callers can open a game's screens without
 * including the scene headers. Both lookups go through inListOrder, so a record left out of it is
 * found by neither.
 */
#include "core/GameCatalogue.h"

#include "scenes/games/Game602GameSence.h"
#include "scenes/games/Game665GameSence.h"
#include "scenes/games/Game666GameSence.h"
#include "scenes/games/Game667GameSence.h"
#include "scenes/levels/Game602GateSence.h"
#include "scenes/levels/Game665GateSence.h"
#include "scenes/levels/Game666GateSence.h"
#include "scenes/levels/Game667GateSence.h"

// 140 levels at 35 a page make 4 pages; level 36 opens page 2.
const GameInfo GameCatalogue::game602{
    602, 1, keys::kFinishGateIdGame602, &keys::kPointGame602, 140, 35, Game602GateSence::createScene, Game602GameSence::createScene,
};
const GameInfo GameCatalogue::game665{
    665, 2, keys::kFinishGateIdGame665, nullptr, 105, 35, Game665GateSence::createScene, Game665GameSence::createScene,
};
const GameInfo GameCatalogue::game666{
    666, 3, keys::kFinishGateIdGame666, nullptr, 210, 35, Game666GateSence::createScene, Game666GameSence::createScene,
};
const GameInfo GameCatalogue::game667{
    667, 4, keys::kFinishGateIdGame667, &keys::kPointGame667, 84, 28, Game667GateSence::createScene, Game667GameSence::createScene,
};

// The order must match each record's listPosition, because atListPosition uses the index and
// doesn't read that field.
const GameInfo* const GameCatalogue::inListOrder[kGameCount] = {&game602, &game665, &game666, &game667};

const GameInfo* GameCatalogue::atListPosition(int position) {
    if (position < 1 || position > kGameCount) return nullptr;
    return inListOrder[position - 1];
}

const GameInfo* GameCatalogue::byNumber(int number) {
    for (const GameInfo* game : inListOrder)
        if (game->number == number) return game;
    return nullptr;
}
