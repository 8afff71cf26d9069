/*
 * Supplies the file-reading half of an instant sprite: the path overload opens the file, the FILE
 * overload gets a decoder and passes it to startWithDecoder.
 */
#include "gif/InstantGif.h"

#include <memory>

#include "gif/GIFMovie.h"

uint32_t InstantGif::instanceCounter_ = 0;

InstantGif::InstantGif() : InstantGifBase(nextInstanceNo(&instanceCounter_)) {}

InstantGif::~InstantGif() = default;

bool InstantGif::init(const char* path) {
    if (!path) return false;
    return init(std::fopen(path, "rb"), path);
}

bool InstantGif::init(FILE* file, const char* path) {
    std::unique_ptr<GIFMovie> decoder = openGifFile(file, path);
    return decoder && startWithDecoder(std::move(decoder));
}
