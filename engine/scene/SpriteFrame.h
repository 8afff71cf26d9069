#pragma once
// SpriteFrame: a rectangle of a texture (texture pixels, origin top left) that a sprite
// can show. It retains its texture. SpriteFrameCache: frames by name, shared by the run;
// the cache retains the frames it holds. Main thread only.
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // A frame of the whole picture `fileName`, loaded through the texture cache; a frame
    // without a texture when the file is missing.
    static SpriteFrame* create(const std::string& fileName);
    static SpriteFrame* create(const std::string& fileName, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Every cached frame that shows `texture`, under whatever name.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeSpriteFrames();
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }

private:
    ~SpriteFrameCache();
    std::unordered_map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
