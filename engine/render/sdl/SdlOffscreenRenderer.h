#pragma once
// SdlOffscreenRenderer: SDL's own software renderer drawing a RenderQueue into a surface in
// memory, through the same SdlRenderer the window uses; no display needed. It lets a
// benchmark or a test put our software renderer beside SDL's on the same frames.
// One thread at a time.
#include <memory>

#include "engine/texture/Image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class RenderQueue;
class SdlRenderer;

class SdlOffscreenRenderer {
public:
    SdlOffscreenRenderer(int width, int height);
    ~SdlOffscreenRenderer();
    SdlOffscreenRenderer(const SdlOffscreenRenderer&) = delete;
    SdlOffscreenRenderer& operator=(const SdlOffscreenRenderer&) = delete;

    // False when SDL could not make the surface or the renderer.
    bool ok() const { return renderer_ != nullptr; }
    // Draws the queue and waits until SDL has carried out every drawing call.
    [[nodiscard]] bool draw(const RenderQueue& queue);
    // The last frame drawn, rows from the top.
    [[nodiscard]] Image read();

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
