#include "gif/InstantGifData.h"

#include <memory>

#include "engine/platform/FileUtils.h"
#include "gif/GIFMovieData.h"

uint32_t InstantGifData::instanceCounter_ = 0;

InstantGifData::InstantGifData() : InstantGifBase(nextInstanceNo(&instanceCounter_)) {}

InstantGifData::~InstantGifData() = default;

InstantGifData* InstantGifData::create(const char* name) {
    auto* sprite = new InstantGifData;
    if (!sprite->init(name)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool InstantGifData::init(const char* name) {
    if (!hasGifExtension(name)) return false;
    gifFullPath = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (gifFullPath.empty()) return false;
    auto decoder = std::make_unique<GIFMovieData>();
    if (!decoder->init(gifFullPath.c_str())) return false;
    return startWithDecoder(std::move(decoder));
}
