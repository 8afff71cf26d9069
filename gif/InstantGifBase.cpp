/*
 * Drives a sprite from a live decoder: startWithDecoder shows the first picture, then updateGif
 * swaps in a new texture when the movie reports a change.
 */
#include "gif/InstantGifBase.h"

#include <cstdio>

#include "engine/texture/Texture2D.h"
#include "gif/GifMovieBase.h"
#include "engine/texture/TextureCache.h"

InstantGifBase::~InstantGifBase() {
    movie.reset();
    engine::TextureCache::getInstance()->removeTextureForKey(getGifFrameName(0));
}

uint32_t InstantGifBase::nextInstanceNo(uint32_t* counter) {
    *counter = *counter + 1 == 0xFFFFFFFFu ? 0 : *counter + 1;
    return *counter;
}

std::string InstantGifBase::getGifFrameName(int) {
    char suffix[24];
    // The longest suffix is 9 characters, 10 digits and the terminator, 20 bytes in all, so it
    // fits.
    std::snprintf(suffix, sizeof suffix, "_instant_%u", instanceNo);
    return gifFullPath + suffix;
}

void InstantGifBase::updateGif(unsigned int dt) {
    if (!movie || !movie->appendTime(dt)) return;
    // A frame that cannot be drawn leaves the last picture on screen.
    if (engine::Texture2D* texture = createTexture(movie->bitmap(), 0, false)) setTexture(texture);
}

bool InstantGifBase::startWithDecoder(std::unique_ptr<GifMovieBase> decoder) {
    movie = std::move(decoder);
    if (!movie || movie->getFrameCount() < 1) return false;
    if (movie->getFrameCount() > 1) scheduleUpdate();
    // Time 0 must be set before updates run, because appendTime adds to the current time.
    movie->setTime(0);
    return initWithGifTexture(createTexture(movie->bitmap(), 0, false));
}
