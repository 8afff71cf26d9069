#pragma once
// Rgba and Bitmap: the pixel types of the GIF decoders.
//
// A Bitmap is a plain RGBA canvas: width * height 32-bit words, row after row from the top.
// Each word holds the bytes R, G, B, A in memory order (red in the lowest byte on this
// little-endian target), the layout of an RGBA8888 texture, so getRGBA() can be handed to a
// texture as it is. The bitmap owns its pixels (C heap) and frees them when destroyed;
// copying is not allowed, swap() exchanges two canvases in O(1).
// Not thread-safe; a bitmap belongs to one decoder at a time.
#include <cstdint>
#include <memory>

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    virtual ~Bitmap();

    // Allocates width * height words (contents undefined) for the size already set,
    // replacing any earlier pixels. False, with no pixels, for a size below 1 or when the
    // memory cannot be had.
    [[nodiscard]] bool allocateBitmap();
    void resetBitmap();  // frees the pixels; the size fields stay

    bool hasData() const { return pixels != nullptr; }
    bool isValid() const { return width != 0 && height != 0 && pixels != nullptr; }
    long getPixelLenth() const { return long(width) * long(height); }
    uint32_t* getRGBA() const { return pixels; }
    uint32_t* getAddr(int x, int y) const { return pixels + long(y) * width + x; }

    // Fills every pixel. A colour whose alpha is not 255 is premultiplied first:
    // each of r, g, b becomes (component * a) >> 8.
    void eraseColor(Rgba color);
    void swap(Bitmap* other);

    // A new 64 x 64 test picture: rows 0-19 opaque red, 20-39 opaque green, 40-63 opaque blue.
    static std::unique_ptr<Bitmap> getDebugBitmap();

    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;
};

// The pixel word of a colour as stored (no premultiplication).
uint32_t rgbaToWord(Rgba color);
// The colour as eraseColor stores it: premultiplied unless alpha is 255.
Rgba premultiplyRgba(Rgba color);
