// Placeholder until the PNG codec lands.
#include "engine/texture/Image.h"

namespace engine {

bool Image::initWithImageFile(const std::string&) { return false; }
bool Image::initWithImageData(const uint8_t*, size_t) { return false; }
bool Image::initWithRawData(const uint8_t* rgba, size_t len, int width, int height, bool premultipliedAlpha) {
    if (!rgba || width <= 0 || height <= 0 || len < size_t(width) * size_t(height) * 4) return false;
    pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    width_ = width;
    height_ = height;
    premultiplied_ = premultipliedAlpha;
    return true;
}
bool Image::saveToFile(const std::string&) const { return false; }

}  // namespace engine
