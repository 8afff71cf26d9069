/*
 * Fills a texture from raw RGBA8 bytes or from an Image, by copy or by taking over its buffer.
 * Each successful fill raises the version, which tells a backend that its uploaded copy is stale;
 * a failed one changes nothing.
 */
#include "engine/texture/Texture2D.h"

#include "engine/texture/Image.h"

namespace engine {

bool Texture2D::initWithImage(const Image& image) {
    return initWithData(image.getData(), image.getDataLen(), image.getWidth(), image.getHeight(),
                        image.hasPremultipliedAlpha());
}

bool Texture2D::initWithImage(Image&& image) {
    // Read before takePixels(), which resets the image's size to zero.
    const int w = image.getWidth(), h = image.getHeight();
    if (w <= 0 || h <= 0 || image.getDataLen() < size_t(w) * size_t(h) * 4) return false;
    premultiplied_ = image.hasPremultipliedAlpha();
    pixels_ = image.takePixels();
    // Trims surplus bytes, so the buffer holds exactly width * height * 4.
    pixels_.resize(size_t(w) * size_t(h) * 4);
    width_ = w;
    height_ = h;
    ++version_;
    return true;
}

bool Texture2D::initWithData(const uint8_t* rgba, size_t len, int pixelsWide, int pixelsHigh,
                             bool premultipliedAlpha) {
    if (!rgba || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    const size_t needed = size_t(pixelsWide) * size_t(pixelsHigh) * 4;
    if (len < needed) return false;
    pixels_.assign(rgba, rgba + needed);
    width_ = pixelsWide;
    height_ = pixelsHigh;
    premultiplied_ = premultipliedAlpha;
    ++version_;
    return true;
}

}  // namespace engine
