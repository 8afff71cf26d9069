#pragma once
// GameCatalogue: the facts of the four quiz games, kept once. The game selection, the
// level selects, the quiz scenes and the content tools all read them from here: the
// game's number, its place in the game selection, its progress and coin keys, how many
// levels it has and how many a page of its level select shows, and the scenes that open
// its level select and a level of its quiz.
// The entries are constant data (initialised before any code runs); any thread may read
// them, the openers are called on the main thread.
#include "core/PersistedKeys.h"

namespace engine {
class Scene;
}  // namespace engine

struct GameInfo {
    int number;        // 602, 665, 666, 667: the prefix of its assets and keys
    int listPosition;  // place in the game selection, from 1 (the value of "savedItemNo")
    keys::IntegerKey progressKey;
    const keys::IntegerKey* coinKey;  // null: the game keeps no coins
    int levels;
    int levelsPerPage;
    // The game's level select on a page, restarting its music when changeBgMusic is set.
    engine::Scene* (*openLevelSelect)(int page, bool changeBgMusic);
    // The game's quiz scene for a level; null while the game has none.
    engine::Scene* (*openQuiz)(int level);

    int pageCount() const { return levelsPerPage > 0 ? (levels + levelsPerPage - 1) / levelsPerPage : 1; }
    // The page of the level select that holds `level` (from 1).
    int pageOfLevel(int level) const { return levelsPerPage > 0 ? (level - 1) / levelsPerPage + 1 : 1; }
};

class GameCatalogue {
public:
    static const GameInfo game602;
    static const GameInfo game665;
    static const GameInfo game666;
    static const GameInfo game667;

    static constexpr int kGameCount = 4;
    // The games in the order of the game selection.
    static const GameInfo* const inListOrder[kGameCount];

    // The game at a place of the game selection (from 1), or null.
    static const GameInfo* atListPosition(int position);
    // The game of a number, or null.
    static const GameInfo* byNumber(int number);
};
