#include "gif/CacheGifData.h"

#include <memory>

#include "gif/GIFMovieData.h"

CacheGifData::~CacheGifData() = default;

bool CacheGifData::init(const char* name) {
    const std::unique_ptr<GIFMovieData> movie = openGifAsset(name);
    // Every frame is in the caches once started; the decoder goes with this scope.
    return movie && startWithDecoder(movie.get());
}

bool CacheGifData::initGifData(GIFMovieData* movie) { return collectGifFrames(movie); }
