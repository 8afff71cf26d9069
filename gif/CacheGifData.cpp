#include "gif/CacheGifData.h"

#include <memory>

#include "engine/platform/FileUtils.h"
#include "gif/GIFMovieData.h"

CacheGifData::~CacheGifData() = default;

bool CacheGifData::init(const char* name) {
    if (!hasGifExtension(name)) return false;
    gifFullPath = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (gifFullPath.empty()) return false;
    auto movie = std::make_unique<GIFMovieData>();
    if (!movie->init(gifFullPath.c_str())) return false;
    // Every frame is in the caches once started; the decoder goes with this scope.
    return startWithDecoder(movie.get());
}

bool CacheGifData::initGifData(GIFMovieData* movie) { return collectGifFrames(movie); }
