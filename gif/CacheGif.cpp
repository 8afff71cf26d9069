#include "gif/CacheGif.h"

#include <memory>

#include "gif/GIFMovie.h"
#include "gif/GifUtils.h"

CacheGif::~CacheGif() = default;

bool CacheGif::init(const char* path) {
    if (!path) return false;
    return init(std::fopen(path, "rb"), path);
}

bool CacheGif::init(FILE* file, const char* path) {
    gifFullPath = path ? path : "";
    if (!GifUtils::isGifFile(file)) {
        if (file) std::fclose(file);
        return false;
    }
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->init(file)) return false;  // the decoder has closed the file
    // Every frame is in the caches once started; the decoder goes with this scope.
    return startWithDecoder(movie.get());
}

bool CacheGif::initGifData(GIFMovie* movie) { return collectGifFrames(movie); }
