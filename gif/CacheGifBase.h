#pragma once
// CacheGifBase: what the two cache sprites (CacheGif for a file path, CacheGifData for an
// app asset) share. At init every frame is decoded once into its own texture and sprite
// frame, kept in the engine's TextureCache and SpriteFrameCache under "<path>_<index>";
// the sprite then only switches between those frames as time passes. A second cache
// sprite of the same file finds them by name and decodes only what the caches lost.
//
// The sprite holds no decoder after init. Each kept frame retains its sprite frame; the
// destructor takes a frame's texture and sprite frame out of the caches only when no other
// holder than this sprite and the cache remains, so frames that another sprite still
// shows stay cached. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "gif/GifBase.h"
#include "gif/GifFrame.h"
#include "gif/GifSprieFrame.h"

class GifMovieBase;

class CacheGifBase : public GifBase {
public:
    // Adds dt to the time into the cycle, takes one cycle off when it passes the total, and
    // shows the first kept frame whose running sum of durations reaches it. A time still
    // past the total (a step longer than a cycle) leaves the shown frame as it is.
    void updateGif(unsigned int dt) override;
    // "<path>_<index>".
    std::string getGifFrameName(int index) override;
    // The sprite frame of frame `index`: the one cached under its name, else one made of the
    // whole texture of the bitmap (createTexture with useCache) and added to the cache.
    // Null when no texture can be made.
    virtual engine::SpriteFrame* getGifSpriteFrame(Bitmap* bitmap, int index);

    uint32_t getTotalDuration() const { return totalDuration; }
    uint32_t getProgress() const { return progress; }
    int getCurrentIndex() const { return currentIndex; }
    size_t getKeptFrameCount() const { return frames.size(); }
    const GifSprieFrame* getKeptFrame(size_t i) const { return i < frames.size() ? frames[i].get() : nullptr; }

protected:
    CacheGifBase() = default;
    ~CacheGifBase() override;

    // Requests every frame of the decoder in order and keeps each one with a valid bitmap.
    // Whether the sprite now holds any frame; false for a null decoder.
    bool collectGifFrames(GifMovieBase* movie);
    // Keeps the frame unless its index is kNoFrame or already kept, or no sprite frame can
    // be made of it (its duration then does not count).
    void addGifSpriteFrame(GifFrame& frame);
    // The end of init once the decoder has loaded the file: collects the frames, shows the
    // first, and schedules updates when there are two or more.
    bool startWithDecoder(GifMovieBase* movie);

    uint32_t totalDuration = 0;  // milliseconds, the sum of the kept frames' durations
    uint32_t progress = 0;       // milliseconds into the current cycle
    int currentIndex = -1;       // index of the frame shown by the last update
    std::vector<std::unique_ptr<GifSprieFrame>> frames;  // in frame order

private:
    void releaseKeptFrames();
    std::unordered_set<uint32_t> keptIndices_;
};
