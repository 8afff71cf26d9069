#pragma once
// PremultipliedCache: premultiplied-alpha copies of the straight-alpha textures the
// software renderer filters, so that bilinear sampling mixes four texels without
// premultiplying each of them at every pixel. A copy is made the first time a texture is
// filtered and again when its pixels change (its version); the cache holds a reference to
// each texture it copied and lets go of those nobody else holds any more. One thread.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/texture/Texture2D.h"

namespace engine {

class PremultipliedCache {
public:
    // The texture's texels with premultiplied alpha (its own when it already has them);
    // valid until the texture changes or the next dropUnused().
    const uint8_t* texels(Texture2D& texture);
    // Forgets the copies of textures that only the cache still holds.
    void dropUnused();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t version = 0;
        std::vector<uint8_t> texels;
    };
    std::unordered_map<const Texture2D*, Entry> entries_;
};

}  // namespace engine
