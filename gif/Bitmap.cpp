/*
 * Holds a picture as one C-heap block of pixel words. allocateBitmap works from width and height,
 * so both must be set before it runs, while resetBitmap drops only the pixels and leaves a size
 * without data behind.
 */
#include "gif/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

uint32_t rgbaToWord(Rgba color) {
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The shift divides by 256, not 255: 200 at alpha 128 gives 25600 >> 8 = 100, but 255 at alpha 255
// would give 254. The early return therefore keeps opaque colours exact.
Rgba premultiplyRgba(Rgba c) {
    if (c.a == 255) return c;
    return Rgba{uint8_t((c.r * c.a) >> 8), uint8_t((c.g * c.a) >> 8), uint8_t((c.b * c.a) >> 8), c.a};
}

Bitmap::~Bitmap() { resetBitmap(); }

bool Bitmap::allocateBitmap() {
    resetBitmap();
    if (width < 1 || height < 1) return false;
    const size_t count = size_t(width) * size_t(height);
    // Without this check the byte count passed to malloc could wrap, giving a block smaller than
    // the size fields claim.
    if (count > SIZE_MAX / sizeof(uint32_t)) return false;
    pixels = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
    return pixels != nullptr;
}

void Bitmap::resetBitmap() {
    std::free(pixels);
    pixels = nullptr;
}

void Bitmap::eraseColor(Rgba color) {
    if (!pixels || width < 1 || height < 1) return;
    std::fill_n(pixels, size_t(width) * size_t(height), rgbaToWord(premultiplyRgba(color)));
}

void Bitmap::swap(Bitmap* other) {
    if (!other || other == this) return;
    std::swap(width, other->width);
    std::swap(height, other->height);
    std::swap(pixels, other->pixels);
}

std::unique_ptr<Bitmap> Bitmap::getDebugBitmap() {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = 64;
    bitmap->height = 64;
    if (!bitmap->allocateBitmap()) return nullptr;
    const uint32_t red = rgbaToWord({255, 0, 0, 255});
    const uint32_t green = rgbaToWord({0, 255, 0, 255});
    const uint32_t blue = rgbaToWord({0, 0, 255, 255});
    for (int y = 0; y < 64; ++y) {
        const uint32_t word = y < 20 ? red : (y < 40 ? green : blue);
        std::fill_n(bitmap->getAddr(0, y), 64, word);
    }
    return bitmap;
}
