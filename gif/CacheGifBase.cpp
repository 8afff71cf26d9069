/*
 * Plays a GIF by switching between sprite frames that are all prepared at the start.
 * startWithDecoder runs each decoded bitmap through addGifSpriteFrame, which fills frames,
 * keptIndices_ and totalDuration together. From then on updateGif needs only the clock and those
 * durations, and the destructor decides frame by frame what leaves the engine caches.
 */
#include "gif/CacheGifBase.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "gif/Bitmap.h"
#include "gif/GifMovieBase.h"

namespace {

constexpr uint32_t kMaxMs = std::numeric_limits<uint32_t>::max();

// References to the frame other than the one a pending autorelease will drop: a frame made
// this frame is still in the pool, and that reference is nobody's hold.
unsigned holdersOf(const engine::SpriteFrame* frame) {
    const unsigned count = frame->getReferenceCount();
    return engine::AutoreleasePool::shared().contains(frame) ? count - 1 : count;
}

}  // namespace

CacheGifBase::~CacheGifBase() { releaseKeptFrames(); }

std::string CacheGifBase::getGifFrameName(int index) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%d", index);
    return gifFullPath + suffix;
}

void CacheGifBase::updateGif(unsigned int dt) {
    // Sums in 64 bits: a hostile file's durations may add up past 32 bits.
    uint64_t time = uint64_t(progress) + dt;
    // Only one cycle comes off. With three frames of 100 ms, progress 250 and dt 80 give 330, then
    // 30, so the first frame shows. From 0, dt 700 leaves 400, which no sum reaches; a following
    // dt of 16 gives 416, then 116, the second frame.
    if (time > totalDuration) time -= totalDuration;
    progress = uint32_t(std::min<uint64_t>(time, kMaxMs));

    uint64_t sum = 0;
    for (const auto& frame : frames) {
        sum += frame->duration;
        // A frame lasts up to and including its running sum: with 100 ms frames, time 100 is still
        // the first and 101 the second. A zero-length frame after the first is never picked, as
        // the sum before it already matched.
        if (sum < time) continue;
        if (int(frame->index) != currentIndex) {
            setSpriteFrame(frame->getSpriteFrame());
            currentIndex = int(frame->index);
        }
        return;
    }
}

engine::SpriteFrame* CacheGifBase::getGifSpriteFrame(Bitmap* bitmap, int index) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const std::string name = getGifFrameName(index);
    if (engine::SpriteFrame* cached = cache->getSpriteFrameByName(name)) return cached;
    engine::Texture2D* texture = createTexture(bitmap, index, true);
    if (!texture) return nullptr;
    const engine::Size size = texture->getContentSize();
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
    cache->addSpriteFrame(frame, name);
    return frame;
}

bool CacheGifBase::collectGifFrames(GifMovieBase* movie) {
    if (!movie) return false;
    const int count = movie->getFrameCount();
    for (int i = 0; i < count; ++i) {
        GifFrame frame = movie->getGifFrameByIndex(unsigned(i));
        // Skipped frames leave gaps, so a kept frame's position in the vector can differ from its
        // index.
        if (frame.bitmap && frame.bitmap->isValid()) addGifSpriteFrame(frame);
    }
    return !frames.empty();
}

void CacheGifBase::addGifSpriteFrame(GifFrame& frame) {
    // Tested before anything is made, so a repeated index cannot add its duration to the cycle
    // twice.
    if (frame.index == GifFrame::kNoFrame || keptIndices_.count(frame.index)) return;
    engine::SpriteFrame* spriteFrame = getGifSpriteFrame(frame.bitmap, int(frame.index));
    if (!spriteFrame) return;
    frames.push_back(std::make_unique<GifSprieFrame>(frame.duration, frame.index, spriteFrame));
    keptIndices_.insert(frame.index);
    totalDuration = uint32_t(std::min<uint64_t>(uint64_t(totalDuration) + frame.duration, kMaxMs));
}

bool CacheGifBase::startWithDecoder(GifMovieBase* movie) {
    if (!collectGifFrames(movie)) return false;
    if (!initWithGifSpriteFrame(frames.front()->getSpriteFrame())) return false;
    if (frames.size() >= 2) scheduleUpdate();
    return true;
}

void CacheGifBase::releaseKeptFrames() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (auto& kept : frames) {
        engine::SpriteFrame* frame = kept->getSpriteFrame();
        if (!frame) continue;
        const std::string name = getGifFrameName(int(kept->index));
        engine::SpriteFrame* cached = cache->getSpriteFrameByName(name);
        // Counted while kept still has its reference, so this sprite's own hold is included. If
        // another frame now stands under the name, a count of 2 means a holder other than the
        // cache, and the textures stay.
        const unsigned holders = holdersOf(frame);
        // Only this sprite holds it, or only this sprite and the cache: nobody else shows it.
        if (holders == 1 || (cached == frame && holders == 2)) {
            engine::Texture2D* texture = frame->getTexture();
            textures->removeTexture(texture);
            cache->removeSpriteFramesFromTexture(texture);
        }
        kept.reset();  // releases the sprite frame
    }
    frames.clear();
    keptIndices_.clear();
}
