#pragma once
// TileBoard: the ten answer tiles of a tile quiz as a plain value: which song id each
// tile shows, which tiles the delete hint has removed, and the draws that fill and thin
// it. The right id is the level; the nine wrong ids are distinct draws from 1 to the
// game's level count. Every draw takes the next number of the random source (the C
// library's rand() in the game), in a fixed order, so a seed replays a board.
// No virtual operations; any thread, one board per thread.
#include <array>

class TileBoard {
public:
    static constexpr int kTiles = 10;
    using Random = int (*)();

    TileBoard() = default;
    // The board of level `rightId` of a game with `levels` levels; empty (all 0) until
    // drawn.
    TileBoard(int rightId, int levels) : rightId_(rightId), levels_(levels) {}

    // Fills the ten ids: the right id first, then wrong ids a = random() % levels + 1,
    // each kept when it differs from every id so far; then a swap of each place i from 0
    // to 9 in turn with place random() % 10 (when that is another place).
    void initAnswerIds(Random random);
    // The same swap pass over any array of ints.
    static void randomArrayOrder(int* values, int count, Random random);

    bool isIdInAnswerIds(int value) const;
    int answerId(int tile) const { return tile >= 0 && tile < kTiles ? answerIds_[tile] : 0; }
    const std::array<int, kTiles>& answerIds() const { return answerIds_; }
    int rightId() const { return rightId_; }

    // The delete hint's draw: ids at random places until one is a wrong id still shown;
    // that tile is removed and its id returned. 0 when every wrong tile is gone already.
    int removeWrongTile(Random random);
    bool isRemoved(int id) const;
    int removedCount() const { return removedCount_; }

    // Where tile i stands, in percent of the window: two columns of five, top to bottom,
    // the left column first.
    static float tileX(int tile);
    static float tileY(int tile);

private:
    int rightId_ = 0;
    int levels_ = 0;
    std::array<int, kTiles> answerIds_{};
    std::array<bool, kTiles> removed_{};
    int removedCount_ = 0;
};
