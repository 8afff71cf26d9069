#include "gif/CacheGif.h"

#include <memory>

#include "gif/GIFMovie.h"

CacheGif::~CacheGif() = default;

bool CacheGif::init(const char* path) {
    if (!path) return false;
    return init(std::fopen(path, "rb"), path);
}

bool CacheGif::init(FILE* file, const char* path) {
    const std::unique_ptr<GIFMovie> movie = openGifFile(file, path);
    // Every frame is in the caches once started; the decoder goes with this scope.
    return movie && startWithDecoder(movie.get());
}

bool CacheGif::initGifData(GIFMovie* movie) { return collectGifFrames(movie); }
