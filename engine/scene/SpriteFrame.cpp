/*
 * Makes frames that pair a retained texture with a rectangle, and keeps named frames in a single
 * cache created on first use. The cache holds one reference for each entry, so every path that
 * drops or replaces an entry releases it once. Frames come from the factories autoreleased; a
 * caller that keeps one outside the cache must retain it.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    const Size size = texture ? texture->getContentSize() : Size();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(fileName), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* frame = new SpriteFrame;
    frame->texture_ = texture;
    if (texture) texture->retain();
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

namespace {
SpriteFrameCache* gFrameCache = nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gFrameCache) gFrameCache = new SpriteFrameCache;
    return gFrameCache;
}

void SpriteFrameCache::destroyInstance() {
    delete gFrameCache;
    gFrameCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot free it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The cache's own pointer, with no extra reference: it may die once the entry is removed,
    // unless the caller retains it.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = frames_.begin(); it != frames_.end();) {
        SpriteFrame* frame = it->second;
        if (frame->getTexture() == texture) {
            // erase() returns the next valid iterator, so the loop advances only in the other
            // branch.
            it = frames_.erase(it);
            frame->release();
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // The entries are moved out first, so the cache is already empty while the frames are
    // released; clear() is there because a moved-from map has no guaranteed content.
    auto frames = std::move(frames_);
    frames_.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace engine
