/*
 * Opens GIF files and assets into decoders, and turns decoded bitmaps into engine textures kept by
 * name. openGifFile or openGifAsset has to run before createTexture, because they set gifFullPath,
 * which getGifFrameName here returns as the cache key. Once a sprite is set up, update passes each
 * accepted engine tick on to the subclass in milliseconds.
 */
#include "gif/GifBase.h"

#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/Image.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "gif/Bitmap.h"
#include "gif/GIFMovie.h"
#include "gif/GIFMovieData.h"
#include "gif/GifUtils.h"

void GifBase::update(float dt) {
    if (!(dt >= 0 && dt <= kMaxStepSeconds)) return;  // also refuses NaN
    // The cast drops the fraction of a millisecond: a dt of 0.0167 gives 16.
    updateGif(static_cast<unsigned int>(dt * 1000.0f));
}

engine::Texture2D* GifBase::createTexture(Bitmap* bitmap, int index, bool useCache) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string name = getGifFrameName(index);
    if (useCache) {
        // Looked up before the bitmap is checked, so with useCache a null bitmap still gets a kept
        // texture.
        if (engine::Texture2D* kept = cache->getTextureForKey(name)) return kept;
    }
    if (!bitmap || !bitmap->isValid() || index == -1) return nullptr;
    engine::Image image;
    const size_t bytes = size_t(bitmap->width) * size_t(bitmap->height) * 4;
    if (!image.initWithRawData(reinterpret_cast<const uint8_t*>(bitmap->getRGBA()), bytes, bitmap->width,
                               bitmap->height, false))
        return nullptr;
    // Removed only after the image has taken the pixels, so a refusal above leaves the kept
    // texture in place.
    cache->removeTextureForKey(name);
    return cache->addImage(image, name);
}

std::string GifBase::getGifFrameName(int) { return gifFullPath; }

bool GifBase::hasGifExtension(const char* name) {
    if (!name) return false;
    const size_t n = std::strlen(name);
    if (n < 4 || name[n - 4] != '.') return false;
    // "g" and "i" in either case, the "f" in lower case only: the asset names of this game
    // follow that rule, and a name outside it is refused before any file is read.
    const char* ext = name + n - 3;
    return (ext[0] == 'g' || ext[0] == 'G') && (ext[1] == 'i' || ext[1] == 'I') && ext[2] == 'f';
}

bool GifBase::initWithGifTexture(engine::Texture2D* texture) {
    if (!texture) return false;
    const engine::Size size = texture->getContentSize();
    return initWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
}

bool GifBase::initWithGifSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    return initWithTexture(frame->getTexture(), frame->getRect());
}

std::unique_ptr<GIFMovie> GifBase::openGifFile(FILE* file, const char* path) {
    gifFullPath = path ? path : "";
    if (!GifUtils::isGifFile(file)) {
        // On this path no decoder has taken the file yet, so it is closed here.
        if (file) std::fclose(file);
        return nullptr;
    }
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->init(file)) return nullptr;  // the decoder has closed the file
    return movie;
}

std::unique_ptr<GIFMovieData> GifBase::openGifAsset(const char* name) {
    // A name refused here leaves gifFullPath as it was, while one that cannot be resolved leaves
    // it empty.
    if (!hasGifExtension(name)) return nullptr;
    gifFullPath = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (gifFullPath.empty()) return nullptr;
    auto movie = std::make_unique<GIFMovieData>();
    if (!movie->init(gifFullPath.c_str())) return nullptr;
    return movie;
}
