/*
 * Supplies the asset-reading half of an instant sprite: openGifAsset gives the decoder and
 * startWithDecoder shows it.
 */
#include "gif/InstantGifData.h"

#include <memory>

#include "gif/GIFMovieData.h"

uint32_t InstantGifData::instanceCounter_ = 0;

InstantGifData::InstantGifData() : InstantGifBase(nextInstanceNo(&instanceCounter_)) {}

InstantGifData::~InstantGifData() = default;

InstantGifData* InstantGifData::create(const char* name) {
    auto* sprite = new InstantGifData;
    if (!sprite->init(name)) {
        // The creation reference is still held here, so a failed sprite is released directly, not
        // through the pool.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool InstantGifData::init(const char* name) {
    std::unique_ptr<GIFMovieData> decoder = openGifAsset(name);
    return decoder && startWithDecoder(std::move(decoder));
}
