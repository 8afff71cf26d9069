// A texture made from a decoded image takes the image's pixel buffer over (no copy) when
// the image is handed to it, and copies it when the image is only lent.
#include <gtest/gtest.h>

#include <vector>

#include "engine/texture/Image.h"
#include "engine/texture/Texture2D.h"

using namespace engine;

TEST(Texture2D, TakesAHandedOverImagesPixelsAndCopiesALentOnes) {
    const std::vector<uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 3, 1, true));

    Texture2D lent;
    ASSERT_TRUE(lent.initWithImage(image));
    EXPECT_NE(lent.getPixels().data(), image.getData());
    EXPECT_EQ(lent.getPixels(), rgba);

    const uint8_t* buffer = image.getData();
    Texture2D handed;
    ASSERT_TRUE(handed.initWithImage(std::move(image)));
    EXPECT_EQ(handed.getPixels().data(), buffer);
    EXPECT_EQ(handed.getPixels(), rgba);
    EXPECT_EQ(handed.getPixelsWide(), 3);
    EXPECT_TRUE(handed.hasPremultipliedAlpha());
    EXPECT_EQ(image.getDataLen(), 0u);
    EXPECT_EQ(image.getWidth(), 0);

    Texture2D none;
    EXPECT_FALSE(none.initWithImage(Image()));
}
