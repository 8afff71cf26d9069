/*
 * Turns a queue into SDL calls on an off-screen target, which is then read back or stretched into
 * the window. renderFrame() frees unused uploads, makes the target fit, clears it and runs the
 * commands in order; each sets its clip, finds its texture in the upload cache and goes out as one
 * copy or fill if it can, otherwise as two triangles. Queue coordinates run upwards and SDL's
 * downwards, so clips and positions are flipped with height_. haveFrame_ tells readFrame() and
 * present() whether there is a picture to use.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"

namespace engine {

namespace {

// Pixels whose centre lies in [lo, hi] along one axis, as the software renderer fills them:
// the first such pixel and the count.
void coveredPixels(float lo, float hi, int& first, int& count) {
    // Pixel i has its centre at i + 0.5, so 0 to 10 gives first 0, last 9 and count 10, while 2.6
    // to 3.4 holds no centre: first 3, last 2, count 0.
    first = int(std::ceil(lo - 0.5f));
    const int last = int(std::floor(hi - 0.5f));
    count = std::max(0, last - first + 1);
}

// Straight-alpha copy of premultiplied pixels (SDL's portable blend mode is straight).
std::vector<uint8_t> unpremultiplied(const std::vector<uint8_t>& px) {
    std::vector<uint8_t> out(px);
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        // Alpha 0 would divide by zero and 255 changes nothing, so both keep their bytes. Alpha
        // 128 turns 64 into (64 * 255 + 64) / 128 = 128; the cap is for a colour greater than its
        // alpha.
        if (a == 0 || a == 255) continue;
        for (size_t k = 0; k < 3; ++k) out[i + k] = uint8_t(std::min(255u, (out[i + k] * 255u + a / 2) / a));
    }
    return out;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() { forgetTextures(); }

void SdlRenderer::forgetTextures() {
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second.gpu);
    textures_.clear();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    width_ = height_ = 0;
    haveFrame_ = false;
}

bool SdlRenderer::ensureTarget(int width, int height) {
    if (target_ && width == width_ && height == height_) return true;
    if (target_) SDL_DestroyTexture(target_);
    // The old picture went with the old target, so a failure below must not leave haveFrame_ set.
    haveFrame_ = false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) {
        logError("render", "cannot make a %dx%d frame target: %s", width, height, SDL_GetError());
        width_ = height_ = 0;
        return false;
    }
    // The frame is copied to the window as it is; its own alpha plays no part.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    width_ = width;
    height_ = height;
    return true;
}

void SdlRenderer::dropUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one is the cache's own reference. The SDL texture goes first because erasing
        // the entry loses the pointer to it.
        if (it->second.texture->getReferenceCount() <= 1) {
            SDL_DestroyTexture(it->second.gpu);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // With fewer bytes than w * h RGBA pixels the upload would read past the buffer; null makes
    // drawCommand() skip the quad.
    if (w <= 0 || h <= 0 || texture->getPixels().size() < size_t(w) * size_t(h) * 4) return nullptr;
    auto it = textures_.find(texture);
    // A new version gets a new SDL texture instead of an update in place, so a changed size is
    // handled too.
    if (it != textures_.end() && it->second.version != texture->getVersion()) {
        SDL_DestroyTexture(it->second.gpu);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        SDL_Texture* gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!gpu) {
            logError("render", "cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
            return nullptr;
        }
        if (texture->hasPremultipliedAlpha()) {
            const std::vector<uint8_t> straight = unpremultiplied(texture->getPixels());
            SDL_UpdateTexture(gpu, nullptr, straight.data(), w * 4);
        } else {
            SDL_UpdateTexture(gpu, nullptr, texture->getPixels().data(), w * 4);
        }
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        Uploaded entry;
        // Holding the texture keeps its address from being reused by another one while it is the
        // map key.
        entry.texture = RefPtr<Texture2D>(texture);
        entry.gpu = gpu;
        entry.version = texture->getVersion();
        entry.linear = !texture->isAntiAlias();  // forces the scale mode to be set below
        it = textures_.emplace(texture, std::move(entry)).first;
    }
    Uploaded& entry = it->second;
    // Checked on every call, so a changed filter flag takes hold without needing an upload.
    if (entry.linear != texture->isAntiAlias()) {
        entry.linear = texture->isAntiAlias();
        SDL_SetTextureScaleMode(entry.gpu, entry.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return entry.gpu;
}

void SdlRenderer::drawCommand(const DrawCommand& cmd) {
    if (cmd.size.width <= 0 || cmd.size.height <= 0 || cmd.color.a == 0) return;
    // SDL keeps the clip between calls, so each command that draws sets or clears its own.
    if (cmd.hasClip) {
        SDL_Rect r;
        coveredPixels(cmd.clip.getMinX(), cmd.clip.getMaxX(), r.x, r.w);
        int bottom = 0;
        coveredPixels(cmd.clip.getMinY(), cmd.clip.getMaxY(), bottom, r.h);
        if (r.w <= 0 || r.h <= 0) return;  // an empty rectangle would switch clipping off
        // SDL counts rows from the top: in a frame 100 high, a clip from y 10 to 30 has bottom 10
        // and height 20, so it starts at row 70.
        r.y = height_ - bottom - r.h;
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    SDL_Texture* gpu = nullptr;
    Texture2D* tex = cmd.texture.get();
    if (tex) {
        gpu = textureFor(tex);
        if (!gpu) return;
    }
    const float w = cmd.size.width, h = cmd.size.height;
    if (drawUpright(cmd, gpu)) return;
    const Vec2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_Color color{cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = cmd.transform.apply(local[i]);
        v[i].position = SDL_FPoint{p.x, float(height_) - p.y};
        v[i].color = color;
        v[i].tex_coord = SDL_FPoint{0, 0};
        if (tex) {
            const float u = cmd.source.origin.x + local[i].x / w * cmd.source.size.width;
            // Bottom corners (local y 0) take the source's lower edge and top corners its origin,
            // because texture rows run downwards. Dividing by the texture size gives the 0 to 1
            // range SDL expects.
            const float t = cmd.source.origin.y + (1.0f - local[i].y / h) * cmd.source.size.height;
            v[i].tex_coord = SDL_FPoint{u / float(tex->getPixelsWide()), t / float(tex->getPixelsHigh())};
        }
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, gpu, v, 4, kIndices, 6);
}

bool SdlRenderer::drawUpright(const DrawCommand& cmd, SDL_Texture* gpu) {
    const AffineTransform& m = cmd.transform;
    if (m.b != 0 || m.c != 0) return false;  // turned: a triangle pair does it
    // A source of negative width or height shows the picture mirrored (a flipped sprite).
    Rect s = cmd.source;
    // A source at x 32 with width -16 becomes x 16, width 16 with mirrorX set, and the flip is
    // left to the copy.
    const bool mirrorX = s.size.width < 0, mirrorY = s.size.height < 0;
    if (mirrorX) s = Rect(s.origin.x + s.size.width, s.origin.y, -s.size.width, s.size.height);
    if (mirrorY) s = Rect(s.origin.x, s.origin.y + s.size.height, s.size.width, -s.size.height);
    SDL_Rect src{int(s.origin.x), int(s.origin.y), int(s.size.width), int(s.size.height)};
    if (gpu && (float(src.x) != s.origin.x || float(src.y) != s.origin.y || float(src.w) != s.size.width ||
                float(src.h) != s.size.height))
        return false;  // a source between texels: only the triangles sample it exactly
    const float x0 = m.tx, x1 = m.tx + m.a * cmd.size.width;
    const float y0 = m.ty, y1 = m.ty + m.d * cmd.size.height;
    // A negative scale swaps the edges, so min and fabs restore a positive rectangle: tx 50, a -1
    // and width 20 give x 30, width 20.
    const SDL_FRect dst{std::min(x0, x1), float(height_) - std::max(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (!gpu) {
        SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    SDL_SetTextureColorMod(gpu, cmd.color.r, cmd.color.g, cmd.color.b);
    SDL_SetTextureAlphaMod(gpu, cmd.color.a);
    // Texture rows run from the top, scene y upwards: a negative scale mirrors the picture.
    const int flip = ((m.a < 0) != mirrorX ? SDL_FLIP_HORIZONTAL : 0) | ((m.d < 0) != mirrorY ? SDL_FLIP_VERTICAL : 0);
    // No flip also covers a mirrored source under a negative scale, as the two cancel out.
    if (flip == 0)
        SDL_RenderCopyF(renderer_, gpu, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, gpu, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    // The SDL texture stays cached, so the tint must not carry over to later uses of it.
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    return true;
}

bool SdlRenderer::renderFrame(const RenderQueue& queue, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Textures in this queue are also held by its commands, so none of them is dropped here.
    dropUnusedTextures();
    if (!ensureTarget(width, height)) return false;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // solid quads
    for (const DrawCommand& cmd : queue.commands()) drawCommand(cmd);
    SDL_RenderSetClipRect(renderer_, nullptr);
    haveFrame_ = true;
    return true;
}

Image SdlRenderer::readFrame() {
    Image image;
    if (!haveFrame_ || !target_) return image;
    // present() leaves the window bound, and SDL reads pixels from the current target.
    SDL_SetRenderTarget(renderer_, target_);
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) != 0) {
        logError("render", "cannot read the frame back: %s", SDL_GetError());
        return image;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    (void)image.initWithRawData(rgba.data(), rgba.size(), width_, height_);
    return image;
}

void SdlRenderer::present(int x, int y, int w, int h) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Without a frame, or with an empty rectangle, the window is still presented, all black.
    if (haveFrame_ && target_ && w > 0 && h > 0) {
        const SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
