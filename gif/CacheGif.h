#pragma once
// CacheGif: a cache GIF sprite of a file read through the C library (see CacheGifBase).
// Main thread only.
#include <cstdio>

#include "gif/CacheGifBase.h"

class GIFMovie;

class CacheGif : public CacheGifBase {
public:
    CacheGif() = default;
    ~CacheGif() override;

    using engine::Sprite::init;
    // Opens the path with mode "rb" and goes on as init(FILE*, path).
    virtual bool init(const char* path);
    // Takes the file (closed on every path). False when it is not a GIF, cannot be decoded,
    // yields no usable frame, or the sprite cannot show the first frame.
    virtual bool init(FILE* file, const char* path);

    // Keeps every frame of the decoder (see collectGifFrames); false for a null decoder.
    bool initGifData(GIFMovie* movie);

    std::string getClassName() const override { return "CacheGif"; }
};
