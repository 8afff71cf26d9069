#pragma once
// GifTextureStore: the textures the GIF sprites make from decoded frames, by frame name,
// shared by every GIF sprite of the run. Main thread only.
//
// The engine's TextureCache keys its textures by file and loads them itself; it has no
// entry for a picture made in memory under a name of our choosing. This store plays that
// part for the GIF sprites: it holds one reference to each texture it keeps, add()
// replaces (and releases) an earlier texture of the same name, and the remove operations
// release. Sprites and sprite frames retain what they show, so removing a texture here
// never takes it from under a node.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class Texture2D;
}

class GifTextureStore {
public:
    static GifTextureStore* getInstance();
    static void destroyInstance();  // releases every texture

    engine::Texture2D* getTextureForKey(const std::string& name) const;
    // A new texture of width x height RGBA8 pixels (straight alpha) under the name, in place
    // of any earlier one. Null (and the earlier one kept) when the pixels are unusable.
    engine::Texture2D* addTexture(const std::string& name, const uint8_t* rgba, int width, int height);
    void removeTextureForKey(const std::string& name);
    void removeTexture(engine::Texture2D* texture);  // under whatever name it is kept
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    GifTextureStore() = default;
    ~GifTextureStore();
    std::unordered_map<std::string, engine::Texture2D*> textures_;
};
