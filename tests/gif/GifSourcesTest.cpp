// The two sources of a GIF: a C file (GIFMovie) and an asset read into memory
// (GIFMovieData), and the textures made from the latter.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "gif/GIFMovie.h"
#include "gif/GIFMovieData.h"
#include "tests/gif/GifTestUtil.h"
#include "tests/support/TempDir.h"

using giftest::File;
using giftest::solid;

namespace {

// Each test gets its own directory with a 2 x 1 GIF of three solid frames, red, green and blue,
// and a text file that is no GIF. The frames keep the default delay of 10 hundredths, so they
// start at 0, 100 and 200 ms and the cycle lasts 300 ms.
class GifSources : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
        dir_ = tmp_.path();
        File f;
        f.width = 2, f.height = 1;
        f.colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        for (uint8_t i = 0; i < 3; ++i) f.frames.push_back(solid(0, 0, 2, 1, i));
        gifPath_ = dir_ + "/three.gif";
        ASSERT_TRUE(giftest::writeFile(gifPath_, giftest::encode(f)));
        textPath_ = dir_ + "/not.gif";
        ASSERT_TRUE(giftest::writeFile(textPath_, {'h', 'e', 'l', 'l', 'o'}));
    }
    // The tests release none of the textures they obtain, so the shared pool is emptied here
    // rather than left for the next test.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
    }
    TempDir tmp_;
    std::string dir_, gifPath_, textPath_;
};

// F_GETFD fails on a closed descriptor. The answer holds only until the number is reused, so ask
// right after the close.
bool fdIsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

}  // namespace

TEST_F(GifSources, FileDecoderReadsPathAndClosesTheFile) {
    GIFMovie movie;
    ASSERT_TRUE(movie.init(gifPath_.c_str()));
    EXPECT_EQ(movie.getFrameCount(), 3);
    EXPECT_EQ(movie.duration(), 300u);
    Bitmap* canvas = movie.getGifFrameByIndex(2).bitmap;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(giftest::pixel(canvas, 1, 0), (Rgba{0, 0, 255, 255}));

    // init takes over the FILE whether or not it accepts the contents, so the test must not call
    // fclose itself.
    for (const std::string& path : {gifPath_, textPath_}) {
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // Taken before init, because the FILE may not be touched once it is closed.
        const int fd = fileno(file);
        GIFMovie other;
        EXPECT_EQ(other.init(file), path == gifPath_);
        EXPECT_FALSE(fdIsOpen(fd)) << path;
    }
}

TEST_F(GifSources, FileDecoderFailsWithoutAReadableGif) {
    GIFMovie movie;
    EXPECT_FALSE(movie.init((dir_ + "/missing.gif").c_str()));
    // The cast picks the FILE overload; a bare nullptr would fit the path overload as well.
    EXPECT_FALSE(movie.init(static_cast<FILE*>(nullptr)));
    EXPECT_FALSE(movie.init(textPath_.c_str()));
    EXPECT_FALSE(movie.hasFile());
    EXPECT_EQ(movie.bitmap(), nullptr);
}

TEST_F(GifSources, DataDecoderReadsThroughFileUtils) {
    GIFMovieData movie;
    ASSERT_TRUE(movie.init(gifPath_.c_str()));
    EXPECT_EQ(movie.getFrameCount(), 3);
    EXPECT_FALSE(GIFMovieData().init((dir_ + "/missing.gif").c_str()));
    EXPECT_FALSE(GIFMovieData().init(textPath_.c_str()));
}

TEST_F(GifSources, TextureOfFrameChosenByTimeRestoresTime) {
    GIFMovieData movie;
    ASSERT_TRUE(movie.init(gifPath_.c_str()));
    // 250 is none of the times the cases select (0, 100, 200, 300), so a time left behind by
    // GetTexture would show in the last check.
    movie.setTime(250);
    struct Case {
        int k;
        Rgba colour;
    };
    // Time (300 / 3) * clamp(k, 0, 3): 0 -> frame 0, 100 -> frame 0, 200 -> frame 1, 300 -> frame 2.
    const Case cases[] = {{-5, {255, 0, 0, 255}}, {0, {255, 0, 0, 255}}, {1, {255, 0, 0, 255}},
                          {2, {0, 255, 0, 255}},  {3, {0, 0, 255, 255}}, {9, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        engine::Texture2D* texture = movie.GetTexture(c.k);
        ASSERT_NE(texture, nullptr) << c.k;
        EXPECT_EQ(texture->getPixelsWide(), 2);
        EXPECT_EQ(texture->getPixelsHigh(), 1);
        EXPECT_FALSE(texture->hasPremultipliedAlpha());
        const auto& px = texture->getPixels();
        // Four bytes a pixel: bytes 4 to 7 are the right-hand one.
        EXPECT_EQ((Rgba{px[4], px[5], px[6], px[7]}), c.colour) << c.k;
        EXPECT_EQ(movie.getTime(), 250u);
    }
    EXPECT_EQ(GIFMovieData().GetTexture(0), nullptr);
}

TEST_F(GifSources, StaticTextureFromName) {
    engine::Texture2D* texture = GIFMovieData::StaticGetTexture(gifPath_.c_str(), 3);
    ASSERT_NE(texture, nullptr);
    // Byte 2 is the first pixel's blue, which is 0 in the red and green frames.
    EXPECT_EQ(texture->getPixels()[2], 255);  // blue, the last frame
    EXPECT_EQ(GIFMovieData::StaticGetTexture((dir_ + "/missing.gif").c_str(), 0), nullptr);
}
