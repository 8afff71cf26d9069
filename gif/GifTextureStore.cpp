/*
 * Maps names to textures and owns one reference to each. The single store is created on first use
 * and lasts until destroyInstance, whose delete runs the destructor and so releases what is kept.
 * A later getInstance starts again with an empty store.
 */
#include "gif/GifTextureStore.h"

#include "engine/texture/Texture2D.h"

namespace {
GifTextureStore* gStore = nullptr;
}

GifTextureStore* GifTextureStore::getInstance() {
    if (!gStore) gStore = new GifTextureStore;
    return gStore;
}

void GifTextureStore::destroyInstance() {
    delete gStore;
    gStore = nullptr;
}

GifTextureStore::~GifTextureStore() { removeAllTextures(); }

engine::Texture2D* GifTextureStore::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

engine::Texture2D* GifTextureStore::addTexture(const std::string& name, const uint8_t* rgba, int width,
                                               int height) {
    if (!rgba || width < 1 || height < 1) return nullptr;
    auto* texture = new engine::Texture2D;
    if (!texture->initWithData(rgba, size_t(width) * size_t(height) * 4, width, height, false)) {
        // Gives up the creation reference; the map has not been touched yet, so an earlier texture
        // of this name stays.
        texture->release();
        return nullptr;
    }
    texture->setPath(name);
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;  // the store keeps the creation reference
    } else {
        textures_.emplace(name, texture);
    }
    // The pointer is borrowed: a caller that needs it beyond its removal from the store must
    // retain it.
    return texture;
}

void GifTextureStore::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    engine::Texture2D* texture = it->second;
    textures_.erase(it);
    texture->release();
}

void GifTextureStore::removeTexture(engine::Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void GifTextureStore::removeAllTextures() {
    // Moving the map out first leaves the store empty while the releases run. The clear() is
    // needed because a moved-from map is not guaranteed to be empty.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& entry : textures) entry.second->release();
}
