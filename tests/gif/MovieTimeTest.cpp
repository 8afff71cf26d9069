// Timing of the GIF decoders: frame delays, the time-to-frame rule and when Movie redraws.
#include <gtest/gtest.h>

#include <type_traits>

#include "gif/GIFMovieData.h"
#include "tests/gif/GifTestUtil.h"

using giftest::File;
using giftest::solid;

namespace {

// Counts the drawings Movie asks for.
class CountingMovie : public GIFMovieData {
public:
    int draws = 0;

protected:
    bool onGetBitmap(Bitmap* b) override {
        // The count goes up before the real decoder draws, so an unchanged count after bitmap()
        // means the canvas was reused.
        ++draws;
        return GIFMovieData::onGetBitmap(b);
    }
};

File threeFrames(int delayCs = 10) {
    File f;
    f.width = 2, f.height = 2;
    f.colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Frame i is filled with colour i, so the frames are red, green and blue; the default delay of
    // 10 hundredths of a second is 100 ms.
    for (uint8_t i = 0; i < 3; ++i) f.frames.push_back(solid(0, 0, 2, 2, i, delayCs));
    return f;
}

std::unique_ptr<CountingMovie> counting(const File& file) {
    auto movie = std::make_unique<CountingMovie>();
    const auto bytes = giftest::encode(file);
    if (!movie->initWithData(bytes.data(), long(bytes.size()))) return nullptr;
    return movie;
}

}  // namespace

// Deleting a decoder through a base pointer is undefined without a virtual destructor, so losing
// it stops the build here.
static_assert(std::has_virtual_destructor<Movie>::value, "decoders are deleted through Movie*");

TEST(GifDelay, ShortDelaysBecomeFiftyMilliseconds) {
    File f = threeFrames();
    f.frames[0].delayCs = 0;
    f.frames[1].delayCs = 6;
    f.frames[2].delayCs = 5;
    f.frames.push_back(solid(0, 0, 1, 1, 0, 100));
    f.frames.push_back(solid(0, 0, 1, 1, 0, 1));
    f.frames.push_back(solid(0, 0, 1, 1, 0));
    // A frame without its control block carries no delay, and must get the same 50 ms as a delay
    // of 0.
    f.frames.back().control = false;
    // Delays are stored in hundredths of a second: 6 becomes 60 and 100 becomes 1000, while 0, 1
    // and 5 all give 50. The sum, 1260, is the duration checked below.
    const uint32_t expected[] = {50, 60, 50, 1000, 50, 50};
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->getFrameCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(movie->getFrameDelay(i), expected[i]) << "frame " << i;
        EXPECT_EQ(movie->getGifFrameByIndex(unsigned(i)).duration, expected[i]);
    }
    EXPECT_EQ(movie->duration(), 1260u);
    EXPECT_EQ(movie->width(), 2);
    EXPECT_EQ(movie->height(), 2);
    EXPECT_FALSE(movie->isOpaque());
}

TEST(GifTime, SelectsFirstFrameWhoseRunningSumReachesTime) {
    auto movie = giftest::decode(threeFrames());  // 100 ms each, 300 in all
    ASSERT_TRUE(movie);
    struct Case {
        unsigned set, time;
        int frame;
    };
    // The running sums are 100, 200 and 300. A time of 100 still belongs to frame 0 and 101 starts
    // frame 1. Times above 300 are reduced modulo 300: 650 leaves 50, and 0xFFFFFFFF leaves 195,
    // which the sum 200 of frame 1 reaches.
    const Case cases[] = {
        {0, 0, 0},   {1, 1, 0},     {100, 100, 0}, {101, 101, 1}, {250, 250, 2},
        {300, 300, 2},  // the duration itself stays and shows the last frame
        {301, 1, 0},    // one past it wraps to 1
        {650, 50, 0},   {0xFFFFFFFFu, 195, 1},
    };
    for (const Case& c : cases) {
        movie->setTime(c.set);
        EXPECT_EQ(movie->getTime(), c.time) << c.set;
        EXPECT_EQ(movie->getCurrentIndex(), c.frame) << c.set;
    }
}

TEST(GifTime, SameTimeOrSameFrameDoesNotRedraw) {
    auto movie = counting(threeFrames());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->setTime(150));
    ASSERT_NE(movie->bitmap(), nullptr);
    EXPECT_EQ(movie->draws, 1);
    EXPECT_FALSE(movie->setTime(150));  // the same time: nothing changes
    // Frame 1 covers 101 to 200, so moving from 150 to 160 stores the new time but reports no
    // change, and the next bitmap() reuses the canvas.
    EXPECT_FALSE(movie->setTime(160));  // another time within the frame shown
    EXPECT_EQ(movie->getTime(), 160u);
    ASSERT_NE(movie->bitmap(), nullptr);
    EXPECT_EQ(movie->draws, 1);
    EXPECT_TRUE(movie->setTime(250));
    ASSERT_NE(movie->bitmap(), nullptr);
    EXPECT_EQ(movie->draws, 2);
}

TEST(GifTime, BitmapBeforeAnyTimeShowsFrameZero) {
    auto movie = giftest::decode(threeFrames());
    ASSERT_TRUE(movie);
    Bitmap* canvas = movie->bitmap();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(movie->getTime(), 0u);
    EXPECT_EQ(giftest::pixel(canvas, 1, 1), (Rgba{255, 0, 0, 255}));
}

TEST(GifTime, AppendTimeWrapsIn32Bits) {
    auto movie = giftest::decode(threeFrames());
    ASSERT_TRUE(movie);
    movie->setTime(100);
    // The sum must wrap before it is reduced by the duration: in 64 bits, 4294967395 modulo 300
    // would give 295 instead of 99.
    movie->appendTime(0xFFFFFFFFu);  // 100 + (2^32 - 1) = 99
    EXPECT_EQ(movie->getTime(), 99u);
    movie->appendTime(150);
    EXPECT_EQ(movie->getTime(), 249u);
    EXPECT_EQ(movie->getCurrentIndex(), 2);
}

TEST(GifTime, DecoderWithoutFileHasZeroInfoAndNoPicture) {
    GIFMovieData movie;
    EXPECT_EQ(movie.duration(), 0u);
    EXPECT_EQ(movie.width(), 0);
    // With a duration of 0 there is nothing to reduce a time by, so setTime has to report no
    // change without dividing.
    EXPECT_FALSE(movie.setTime(10));
    EXPECT_EQ(movie.bitmap(), nullptr);
    const GifFrame frame = movie.getGifFrameByIndex(0);
    EXPECT_EQ(frame.bitmap, nullptr);
    EXPECT_EQ(frame.index, GifFrame::kNoFrame);
}

TEST(GifTime, DeletingThroughMovieReleasesTheDecoder) {
    Movie* movie = new GIFMovieData;
    const auto bytes = giftest::encode(threeFrames());
    ASSERT_TRUE(static_cast<GIFMovieData*>(movie)->initWithData(bytes.data(), long(bytes.size())));
    // Drawing first means the decoder is deleted after it has produced a canvas, not just after
    // loading.
    ASSERT_NE(movie->bitmap(), nullptr);
    delete movie;  // the leak checker of the sanitizer build sees anything left behind
}
