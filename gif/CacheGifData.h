#pragma once
// CacheGifData: a cache GIF sprite of an app asset, read into memory through the engine's
// FileUtils (see CacheGifBase). Main thread only.
#include "gif/CacheGifBase.h"

class GIFMovieData;

class CacheGifData : public CacheGifBase {
public:
    CacheGifData() = default;
    ~CacheGifData() override;

    using engine::Sprite::init;
    // The name must end in a GIF extension (hasGifExtension); it is resolved to a full
    // path, which becomes the frames' name prefix. False as CacheGif::init.
    virtual bool init(const char* name);

    // Keeps every frame of the decoder (see collectGifFrames); false for a null decoder.
    bool initGifData(GIFMovieData* movie);

    std::string getClassName() const override { return "CacheGifData"; }
};
