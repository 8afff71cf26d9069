#pragma once
// InstantGifData: an instant GIF sprite of an app asset, read into memory through the
// engine's FileUtils (see InstantGifBase). Instance numbers count from 1, separately from
// InstantGif's. Main thread only.
#include "gif/InstantGifBase.h"

class InstantGifData : public InstantGifBase {
public:
    InstantGifData();
    ~InstantGifData() override;

    // A new sprite of the asset handed to the autorelease pool, or null when init fails.
    static InstantGifData* create(const char* name);

    using engine::Sprite::init;
    // The name must end in a GIF extension (hasGifExtension); it is resolved to a full
    // path, which names the texture. False as InstantGif::init.
    virtual bool init(const char* name);

    std::string getClassName() const override { return "InstantGifData"; }

private:
    static uint32_t instanceCounter_;
};
