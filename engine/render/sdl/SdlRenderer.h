#pragma once
// SdlRenderer: the window backend of RenderQueue. Draws each frame into an off-screen
// target of the game's own size through an SDL_Renderer (accelerated or software, whichever
// the caller created), reads that frame back for screenshots, and presents it scaled into
// a rectangle of the window.
//
// What a command means is fixed by the software renderer: screen origin bottom left,
// texture rows from the top, nearest or linear sampling by the texture's flag, source-over
// blending of straight alpha. Premultiplied textures are turned back into straight alpha
// when uploaded, so one blend mode serves both.
//
// Uploaded textures are kept per Texture2D and re-uploaded when its getVersion() changes.
// The cache holds a reference to each texture it uploaded; at the start of every frame it
// lets go of the textures nobody else holds any more, so a texture the game dropped is
// freed on the GPU one frame later.
//
// Ownership: the SDL_Renderer is the caller's and must outlive this object. Main thread
// only (the thread that created the renderer).
#include <cstdint>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/texture/Image.h"
#include "engine/texture/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderQueue;
struct DrawCommand;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the frame target (width x height, made or remade as needed) to opaque black and
    // draws the queue into it. False when the target cannot be made.
    [[nodiscard]] bool renderFrame(const RenderQueue& queue, int width, int height);
    // The last frame, rows from the top; empty before the first frame or on failure.
    [[nodiscard]] Image readFrame();
    // Shows the last frame stretched into (x, y, w, h) of the window (top-left origin),
    // black around it.
    void present(int x, int y, int w, int h);

    // Lets go of every uploaded texture and the frame target (after the SDL device was
    // reset and they are lost); the next frame uploads again what it draws.
    void forgetTextures();

    size_t cachedTextureCount() const { return textures_.size(); }

private:
    struct Uploaded {
        RefPtr<Texture2D> texture;
        SDL_Texture* gpu = nullptr;
        uint64_t version = 0;
        bool linear = false;
    };

    bool ensureTarget(int width, int height);
    void dropUnusedTextures();
    SDL_Texture* textureFor(Texture2D* texture);
    void drawCommand(const DrawCommand& cmd);
    // An unturned quad as one copy or fill (much faster on SDL's software renderer); false
    // when the command needs the general triangle path.
    bool drawUpright(const DrawCommand& cmd, SDL_Texture* gpu);

    SDL_Renderer* renderer_;
    SDL_Texture* target_ = nullptr;
    int width_ = 0, height_ = 0;
    bool haveFrame_ = false;
    std::unordered_map<const Texture2D*, Uploaded> textures_;
};

}  // namespace engine
