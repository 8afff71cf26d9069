#include "gif/InstantGif.h"

#include <memory>

#include "gif/GIFMovie.h"
#include "gif/GifUtils.h"

uint32_t InstantGif::instanceCounter_ = 0;

InstantGif::InstantGif() : InstantGifBase(nextInstanceNo(&instanceCounter_)) {}

InstantGif::~InstantGif() = default;

bool InstantGif::init(const char* path) {
    if (!path) return false;
    return init(std::fopen(path, "rb"), path);
}

bool InstantGif::init(FILE* file, const char* path) {
    gifFullPath = path ? path : "";
    if (!GifUtils::isGifFile(file)) {
        if (file) std::fclose(file);
        return false;
    }
    auto decoder = std::make_unique<GIFMovie>();
    if (!decoder->init(file)) return false;  // the decoder has closed the file
    return startWithDecoder(std::move(decoder));
}
