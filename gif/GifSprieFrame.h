#pragma once
// GifSprieFrame: one frame kept by a cache GIF sprite: how long it stays, its frame number
// and the engine sprite frame that shows it. The sprite frame is retained while held.
// Not copyable. Main thread only.
#include <cstdint>

namespace engine {
class SpriteFrame;
}

class GifSprieFrame {
public:
    GifSprieFrame() = default;
    GifSprieFrame(uint32_t duration, uint32_t index, engine::SpriteFrame* frame);
    GifSprieFrame(const GifSprieFrame&) = delete;
    GifSprieFrame& operator=(const GifSprieFrame&) = delete;
    virtual ~GifSprieFrame();  // releases the sprite frame

    // Retains the new frame before releasing the old one (the same frame twice is safe).
    void setSpriteFrame(engine::SpriteFrame* frame);
    engine::SpriteFrame* getSpriteFrame() const { return spriteFrame; }

    uint32_t duration = 0;  // milliseconds
    uint32_t index = 0;

private:
    engine::SpriteFrame* spriteFrame = nullptr;
};
