/*
 * Fills, searches and thins a board of ten answer ids. initAnswerIds draws the ids and clears the
 * removal state, so it has to run before removeWrongTile picks from them. Removal flags are kept
 * by tile place while callers ask by id, so an id is first looked up in answerIds_.
 */
#include "scenes/games/TileBoard.h"

#include <utility>

namespace {
// Tile places, i = 0..9.
constexpr float kTileX[TileBoard::kTiles] = {25, 25, 25, 25, 25, 75, 75, 75, 75, 75};
constexpr float kTileY[TileBoard::kTiles] = {57, 47, 37, 27, 17, 57, 47, 37, 27, 17};
}  // namespace

void TileBoard::initAnswerIds(Random random) {
    answerIds_.fill(0);
    removed_.fill(false);
    removedCount_ = 0;
    answerIds_[0] = rightId_;
    // A game with fewer than ten levels could never fill the board; it keeps zeros.
    if (levels_ < kTiles) return;
    int i = 1;
    while (i < kTiles) {
        // The remainder plus one keeps ids within 1..levels_: with 60 levels a draw of 125 gives
        // 125 % 60 + 1 = 6. A repeated id leaves i unchanged and is drawn again.
        const int a = random() % levels_ + 1;
        bool seen = false;
        for (int j = 0; j < i; ++j) seen = seen || answerIds_[j] == a;
        if (!seen) answerIds_[i++] = a;
    }
    randomArrayOrder(answerIds_.data(), kTiles, random);
}

void TileBoard::randomArrayOrder(int* values, int count, Random random) {
    if (!values || count < 1) return;
    for (int i = 0; i < count; ++i) {
        const int k = random() % count;
        if (k != i) std::swap(values[i], values[k]);
    }
}

bool TileBoard::isIdInAnswerIds(int value) const {
    for (int id : answerIds_)
        if (id == value) return true;
    return false;
}

int TileBoard::removeWrongTile(Random random) {
    // Must precede the loop: with all nine wrong tiles gone, no draw could end it.
    if (removedCount_ >= kTiles - 1) return 0;
    for (;;) {
        const int place = random() % kTiles;
        const int a = answerIds_[place];
        if (a == rightId_) continue;
        // The first tile showing a (ids are distinct, so the only one).
        int tile = 0;
        while (tile < kTiles && answerIds_[tile] != a) ++tile;
        if (removed_[tile]) continue;
        removed_[tile] = true;
        ++removedCount_;
        return a;
    }
}

bool TileBoard::isRemoved(int id) const {
    for (int tile = 0; tile < kTiles; ++tile)
        if (answerIds_[tile] == id) return removed_[tile];
    return false;
}

float TileBoard::tileX(int tile) { return tile >= 0 && tile < kTiles ? kTileX[tile] : 0; }
float TileBoard::tileY(int tile) { return tile >= 0 && tile < kTiles ? kTileY[tile] : 0; }
