#pragma once
// GifBase: an engine sprite that plays an animated GIF. It turns the engine's per-frame
// update into a step in milliseconds for its subclass (updateGif) and makes the textures
// of decoded frames under the subclass's frame names, kept in the engine's TextureCache.
//
// Two strategies derive from it: the cache sprites (CacheGif, CacheGifData) decode every
// frame once into textures and sprite frames kept by name; the instant sprites
// (InstantGif, InstantGifData) keep a decoder and replace their one texture whenever the
// frame changes. A GIF sprite is a node: the scene graph owns it. Main thread only.
#include <string>

#include <cstdio>
#include <memory>

#include "engine/scene/Sprite.h"

class Bitmap;
class GIFMovie;
class GIFMovieData;

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

class GifBase : public engine::Sprite {
public:
    // Longest step that still advances the animation; a longer one (after a pause) is
    // ignored rather than jumping ahead.
    static constexpr float kMaxStepSeconds = 1.0f;

    // Calls updateGif with dt in whole milliseconds, unless dt exceeds kMaxStepSeconds.
    void update(float dt) override;

    // Advances the animation by dt milliseconds.
    virtual void updateGif(unsigned int dt) = 0;
    // The texture of frame `index` under getGifFrameName(index). With useCache, a texture
    // already kept under that name is returned as it is. Otherwise a new texture of the
    // bitmap's pixels replaces any kept under the name. Null for a missing or invalid
    // bitmap, an index of -1, or pixels the texture refuses. The texture cache keeps it;
    // the caller retains it to keep it longer.
    virtual engine::Texture2D* createTexture(Bitmap* bitmap, int index, bool useCache);
    // The name the textures and sprite frames of frame `index` are kept under. Here: the
    // full path itself.
    virtual std::string getGifFrameName(int index);

    const std::string& getGifFullPath() const { return gifFullPath; }
    std::string getClassName() const override { return "GifBase"; }

    // The name test of the asset kinds: at least four characters, the last four a ".", a "g"
    // or "G", an "i" or "I", and a lower-case "f" (".gif" alone passes). Null fails.
    static bool hasGifExtension(const char* name);

protected:
    GifBase() = default;
    // Shows the whole texture; false without one.
    bool initWithGifTexture(engine::Texture2D* texture);
    // Shows the sprite frame's rectangle of its texture; false without a frame or texture.
    bool initWithGifSpriteFrame(engine::SpriteFrame* frame);

    // The first steps of every init: store the path (the file kinds) or the resolved full
    // path (the asset kinds, after the extension test) in gifFullPath, and decode. Null
    // when the source is not a readable GIF; a file is closed in every case.
    std::unique_ptr<GIFMovie> openGifFile(FILE* file, const char* path);
    std::unique_ptr<GIFMovieData> openGifAsset(const char* name);

    std::string gifFullPath;
};
