/*
 * Chains a surface in memory, SDL's software renderer on it and an SdlRenderer, each made only if
 * the one before succeeded; a failure leaves renderer_ null, so draw() returns false and read() an
 * empty image.
 */
#include "engine/render/sdl/SdlOffscreenRenderer.h"

#include <SDL.h>

#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

SdlOffscreenRenderer::SdlOffscreenRenderer(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_) renderer_ = std::make_unique<SdlRenderer>(sdl_);
}

SdlOffscreenRenderer::~SdlOffscreenRenderer() {
    // Goes first, since its textures belong to sdl_.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlOffscreenRenderer::draw(const RenderQueue& queue) {
    if (!renderer_ || !renderer_->renderFrame(queue, width_, height_)) return false;
    return SDL_RenderFlush(sdl_) == 0;
}

Image SdlOffscreenRenderer::read() { return renderer_ ? renderer_->readFrame() : Image(); }

}  // namespace engine
