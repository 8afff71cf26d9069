#pragma once
// InstantGif: an instant GIF sprite of a file read through the C library (see
// InstantGifBase). Instance numbers count from 1, separately from InstantGifData's.
// Main thread only.
#include <cstdio>

#include "gif/InstantGifBase.h"

class GIFMovie;

class InstantGif : public InstantGifBase {
public:
    InstantGif();
    ~InstantGif() override;

    using engine::Sprite::init;
    // Opens the path with mode "rb" and goes on as init(FILE*, path).
    virtual bool init(const char* path);
    // Takes the file (closed on every path). False when it is not a GIF, cannot be decoded
    // (no decoder is then kept) or frame 0 cannot be shown.
    virtual bool init(FILE* file, const char* path);

    std::string getClassName() const override { return "InstantGif"; }

private:
    static uint32_t instanceCounter_;
};
