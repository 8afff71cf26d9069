/*
 * Checks the life of a pixel buffer: width and height are set first, allocateBitmap makes the
 * pixels for that size, eraseColor fills them, and resetBitmap or swap takes them away. A zero or
 * negative size gets no buffer. The pixel helper reads colours back as they are stored,
 * premultiplied by alpha.
 */
#include "gif/Bitmap.h"

#include <gtest/gtest.h>

#include "tests/gif/GifTestUtil.h"

using giftest::pixel;

TEST(Bitmap, EraseColorPremultipliesUnlessOpaque) {
    struct Case {
        Rgba in, stored;
    };
    // The stored values fit channel * alpha / 256 rounded down: 200 * 128 / 256 = 100 and 255 *
    // 254 / 256 = 253. Opaque colours must bypass it, since 255 * 255 / 256 would give 254.
    const Case cases[] = {
        {{200, 100, 50, 128}, {100, 50, 25, 128}},
        {{200, 100, 50, 255}, {200, 100, 50, 255}},
        {{255, 255, 255, 0}, {0, 0, 0, 0}},
        {{255, 255, 255, 254}, {253, 253, 253, 254}},
    };
    Bitmap bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    ASSERT_TRUE(bitmap.allocateBitmap());
    for (const Case& c : cases) {
        bitmap.eraseColor(c.in);
        EXPECT_EQ(pixel(&bitmap, 0, 0), c.stored);
        EXPECT_EQ(pixel(&bitmap, 2, 1), c.stored);
    }
}

TEST(Bitmap, PixelWordReadsRgbaInMemory) {
    Bitmap bitmap;
    bitmap.width = bitmap.height = 1;
    ASSERT_TRUE(bitmap.allocateBitmap());
    bitmap.eraseColor({1, 2, 3, 255});
    // Read as bytes, so the order R, G, B, A is checked whatever the machine's byte order.
    const auto* bytes = reinterpret_cast<const uint8_t*>(bitmap.getRGBA());
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], 255);
}

TEST(Bitmap, SizeAndValidity) {
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.hasData());
    EXPECT_FALSE(bitmap.isValid());
    EXPECT_FALSE(bitmap.allocateBitmap());  // 0 x 0
    bitmap.width = 5;
    bitmap.height = 4;
    ASSERT_TRUE(bitmap.allocateBitmap());
    EXPECT_TRUE(bitmap.isValid());
    EXPECT_EQ(bitmap.getPixelLenth(), 20);
    // Row 3, column 2 of a bitmap 5 wide: 3 * 5 + 2 = 17 pixels from the start.
    EXPECT_EQ(bitmap.getAddr(2, 3), bitmap.getRGBA() + 17);
    bitmap.resetBitmap();
    EXPECT_FALSE(bitmap.hasData());
    bitmap.width = -1;
    EXPECT_FALSE(bitmap.allocateBitmap());
}

TEST(Bitmap, SwapExchangesPixelsAndSize) {
    Bitmap a, b;
    a.width = 2, a.height = 1;
    ASSERT_TRUE(a.allocateBitmap());
    a.eraseColor({9, 9, 9, 255});
    uint32_t* aPixels = a.pixels;
    a.swap(&b);
    EXPECT_FALSE(a.hasData());
    EXPECT_EQ(a.width, 0);
    // The same address shows that the buffer itself changed hands and nothing was copied.
    EXPECT_EQ(b.pixels, aPixels);
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(pixel(&b, 1, 0), (Rgba{9, 9, 9, 255}));
}

TEST(Bitmap, DebugBitmapIsStripedByRows) {
    // The stripes are rows 0 to 19, 20 to 39 and 40 to 63, so the blue one is taller.
    auto debug = Bitmap::getDebugBitmap();
    ASSERT_TRUE(debug && debug->isValid());
    EXPECT_EQ(debug->width, 64);
    EXPECT_EQ(debug->height, 64);
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(pixel(debug.get(), 0, 0), red);
    EXPECT_EQ(pixel(debug.get(), 63, 19), red);
    EXPECT_EQ(pixel(debug.get(), 0, 20), green);
    EXPECT_EQ(pixel(debug.get(), 63, 39), green);
    EXPECT_EQ(pixel(debug.get(), 0, 40), blue);
    EXPECT_EQ(pixel(debug.get(), 63, 63), blue);
}
