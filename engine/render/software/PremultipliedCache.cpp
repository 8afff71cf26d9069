/*
 * Hands out premultiplied texels, building a copy of a straight-alpha texture only when there is
 * none or its version has changed; dropUnused() erases entries whose own reference is the last.
 */
#include "engine/render/software/PremultipliedCache.h"

#include "engine/render/software/SpanBlend.h"

namespace engine {

const uint8_t* PremultipliedCache::texels(Texture2D& texture) {
    const std::vector<uint8_t>& pixels = texture.getPixels();
    if (texture.hasPremultipliedAlpha()) return pixels.data();
    // The entry's reference keeps the texture alive, so its address cannot pass to another texture
    // while it is the key.
    auto found = entries_.find(&texture);
    if (found != entries_.end() && found->second.version == texture.getVersion()) return found->second.texels.data();
    Entry& entry = entries_[&texture];
    entry.texture = RefPtr<Texture2D>(&texture);
    entry.version = texture.getVersion();
    entry.texels.resize(pixels.size());
    const uint8_t* s = pixels.data();
    uint8_t* d = entry.texels.data();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const uint32_t a = s[i + 3];
        // Alpha 128 takes a channel of 200 to about 100.
        for (size_t k = 0; k < 3; ++k) d[i + k] = uint8_t(div255(uint32_t(s[i + k]) * a));
        d[i + 3] = uint8_t(a);
    }
    return entry.texels.data();
}

void PremultipliedCache::dropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture->getReferenceCount() <= 1)
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
