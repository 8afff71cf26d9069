// Composition of GIF frames: order of drawing, the canvas edge, disposal and bad input.
#include <gtest/gtest.h>

#include "gif/GIFMovieData.h"
#include "tests/gif/GifTestUtil.h"

using giftest::File;
using giftest::Frame;
using giftest::pixel;
using giftest::solid;

namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Rgba kClear{0, 0, 0, 0};

// A file without frames whose global table maps index 0 to red, 1 to green, 2 to blue and 3 to
// white, so a raster value tells which colour to expect.
File fourColours(int width, int height) {
    File f;
    f.width = width, f.height = height;
    f.colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    return f;
}

}  // namespace

TEST(GifCompose, ForwardFromLastDrawnBackFromFrameZero) {
    File f = fourColours(2, 2);
    for (int i = 0; i < 5; ++i) f.frames.push_back(solid(0, 0, 2, 2, uint8_t(i % 4)));
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    struct Step {
        unsigned frame;
        int composeStart;
        Rgba shown;
    };
    // The steps share one decoder, so each starts from the canvas the row before left. Moving from
    // 1 to 3 draws only 2 and 3, while moving from 3 to 1 cannot undo what was drawn and starts at
    // 0.
    const Step steps[] = {
        {3, 0, kWhite},  // first drawing: 0..3
        {1, 0, kGreen},  // back in time: from 0 again
        {3, 2, kWhite},  // forward: 2 and 3 only
        {4, 4, kRed},
    };
    for (const Step& s : steps) {
        const GifFrame frame = movie->getGifFrameByIndex(s.frame);
        ASSERT_NE(frame.bitmap, nullptr);
        EXPECT_EQ(frame.index, s.frame);
        EXPECT_EQ(movie->getLastComposeStart(), s.composeStart) << "frame " << s.frame;
        EXPECT_EQ(movie->getLastDrawIndex(), int(s.frame));
        EXPECT_EQ(pixel(frame.bitmap, 1, 1), s.shown);
    }
}

TEST(GifCompose, GoingBackInTimeRedrawsFromFrameZero) {
    File f = fourColours(2, 2);
    // Even frames are 1 wide and odd ones 2, so frame 1 is green in both columns while frame 2
    // would turn only column 0 blue.
    for (int i = 0; i < 4; ++i) f.frames.push_back(solid(0, 0, 1 + i % 2, 2, uint8_t(i)));
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    // Drawing at 350 puts a later frame on the canvas, so that time 150, which falls in frame 1,
    // lies behind it.
    movie->setTime(350);
    ASSERT_NE(movie->bitmap(), nullptr);
    movie->setTime(150);
    Bitmap* canvas = movie->bitmap();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(movie->getLastComposeStart(), 0);
    EXPECT_EQ(pixel(canvas, 0, 0), kGreen);
    EXPECT_EQ(pixel(canvas, 1, 0), kGreen);
}

TEST(GifCompose, FrameIndexAtOrPastCountGivesNoFrame) {
    File f = fourColours(2, 2);
    f.frames = {solid(0, 0, 2, 2, 0, 7), solid(0, 0, 2, 2, 1)};
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    const GifFrame first = movie->getGifFrameByIndex(0);
    EXPECT_NE(first.bitmap, nullptr);
    // The delay of 7 is in hundredths of a second, as GIF stores it, and comes out in
    // milliseconds.
    EXPECT_EQ(first.duration, 70u);
    EXPECT_EQ(first.index, 0u);
    // The count itself, one past it, and the largest unsigned value, which would be -1 if taken as
    // a signed int.
    for (unsigned i : {2u, 3u, 0xFFFFFFFFu}) {
        const GifFrame none = movie->getGifFrameByIndex(i);
        EXPECT_EQ(none.bitmap, nullptr);
        EXPECT_EQ(none.duration, 0xFFFFFFFFu);
        EXPECT_EQ(none.index, 0xFFFFFFFFu);
    }
}

TEST(GifCompose, FramePastEdgeIsCutAndRasterAdvancesByFullWidth) {
    File f = fourColours(4, 3);
    f.frames.push_back(solid(0, 0, 4, 3, 3));
    Frame wide;
    // Placed at (2, 1) on a 4 x 3 canvas, only the frame's first two columns and first two rows
    // fall inside. The cut must not shorten the step from row to row: canvas (3, 2) is frame
    // column 1 of row 1, raster index 1 * 4 + 1 = 5, blue.
    wide.left = 2, wide.top = 1, wide.width = 4, wide.height = 3;
    wide.raster = {0, 1, 2, 3,   // row 0
                   1, 2, 3, 0,   // row 1
                   2, 3, 0, 1};  // row 2, below the canvas
    f.frames.push_back(wide);
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    Bitmap* canvas = movie->getGifFrameByIndex(1).bitmap;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(pixel(canvas, 1, 1), kWhite);  // left of the frame
    EXPECT_EQ(pixel(canvas, 2, 1), kRed);
    EXPECT_EQ(pixel(canvas, 3, 1), kGreen);
    EXPECT_EQ(pixel(canvas, 2, 2), kGreen);  // row 1 starts at raster index 4
    EXPECT_EQ(pixel(canvas, 3, 2), kBlue);
    EXPECT_EQ(pixel(canvas, 3, 0), kWhite);
}

TEST(GifCompose, FrameStartingAtOrBeyondEdgeDrawsNothing) {
    struct Case {
        int left, top;
    };
    const Case cases[] = {{4, 0}, {0, 3}, {4, 3}, {200, 0}, {0, 60000}};
    for (const Case& c : cases) {
        File f = fourColours(4, 3);
        f.frames.push_back(solid(0, 0, 4, 3, 3));
        f.frames.push_back(solid(c.left, c.top, 3, 2, 0));
        f.frames.back().disposal = 2;
        f.frames.push_back(solid(0, 0, 1, 1, 1));  // disposes frame 1: nothing to clear
        auto movie = giftest::decode(f);
        ASSERT_TRUE(movie) << c.left << "," << c.top;
        for (unsigned i : {1u, 2u}) {
            Bitmap* canvas = movie->getGifFrameByIndex(i).bitmap;
            ASSERT_NE(canvas, nullptr);
            // Frame 2 paints (0, 0) green, so column 0 is left out for it.
            for (int y = 0; y < 3; ++y)
                for (int x = (i == 2 ? 1 : 0); x < 4; ++x)
                    EXPECT_EQ(pixel(canvas, x, y), kWhite) << c.left << "," << c.top << " frame " << i;
        }
    }
}

// Frame 0 paints a 4 x 1 canvas red over a white background, frame 1 draws green at x 1-2
// with a disposal method, frame 2 follows in one of three shapes.
TEST(GifCompose, DisposalOfPreviousFrame) {
    // Beside draws pixel 3 alone, CoverTransparent spans the canvas but is see-through on pixels 0
    // to 2, and CoverOpaque paints all four blue.
    enum Next { Beside, CoverTransparent, CoverOpaque };
    struct Case {
        int disposal;
        Next next;
        bool frameZeroTransparent;
        Rgba middle;  // pixels 1 and 2 after frame 2
    };
    // Under CoverOpaque the disposal cannot be seen, as blue hides whatever it left in the middle.
    // With a see-through cover the result must equal that of Beside.
    const Case cases[] = {
        {1, Beside, false, kGreen},
        {2, Beside, false, kWhite},  // cleared to the background
        {3, Beside, false, kRed},    // restored to what frame 0 left
        {2, CoverTransparent, false, kWhite},
        {3, CoverTransparent, false, kRed},
        {1, CoverTransparent, false, kGreen},
        {2, CoverOpaque, false, kBlue},
        {3, CoverOpaque, false, kBlue},
        {2, Beside, true, kClear},  // frame 0 transparent: the painting colour stays clear
    };
    for (const Case& c : cases) {
        File f = fourColours(4, 1);
        f.background = 3;
        f.frames.push_back(solid(0, 0, 4, 1, 0));
        // Index 2 does not occur in this frame's raster, so it still paints all red; what changes
        // is that the background colour is no longer used for clearing.
        if (c.frameZeroTransparent) f.frames.back().transparent = 2;
        f.frames.push_back(solid(1, 0, 2, 1, 1));
        f.frames.back().disposal = c.disposal;
        if (c.next == Beside) {
            f.frames.push_back(solid(3, 0, 1, 1, 2));
        } else {
            f.frames.push_back(solid(0, 0, 4, 1, 2));
            if (c.next == CoverTransparent) {
                f.frames.back().raster = {3, 3, 3, 2};
                f.frames.back().transparent = 3;
            }
        }
        // Stepped frame by frame, and straight to frame 2 (frame 1 is then skipped).
        for (bool stepped : {true, false}) {
            // A fresh decoder for each pass, so the direct one inherits no canvas from the stepped
            // one.
            auto movie = giftest::decode(f);
            ASSERT_TRUE(movie);
            if (stepped) {
                movie->getGifFrameByIndex(0);
                movie->getGifFrameByIndex(1);
            }
            Bitmap* canvas = movie->getGifFrameByIndex(2).bitmap;
            ASSERT_NE(canvas, nullptr);
            const std::string what = "disposal " + std::to_string(c.disposal) + " next " +
                                     std::to_string(c.next) + (stepped ? " stepped" : " direct");
            EXPECT_EQ(pixel(canvas, 1, 0), c.middle) << what;
            EXPECT_EQ(pixel(canvas, 2, 0), c.middle) << what;
            EXPECT_EQ(pixel(canvas, 3, 0), kBlue) << what;
        }
    }
}

TEST(GifCompose, RestoreToPreviousChainsAndStartsFromFrameZero) {
    // Frame 0 (disposal 3) at x 0-1, then disposal-3 frames at x 1-2 and 2-3, then x 0.
    File f = fourColours(4, 1);
    f.background = 3;
    // Red, green, blue and green again, the first three overlapping by one pixel so that a
    // leftover of an undone frame would show beside the next.
    f.frames = {solid(0, 0, 2, 1, 0), solid(1, 0, 2, 1, 1), solid(2, 0, 2, 1, 2), solid(0, 0, 1, 1, 1)};
    for (int i = 0; i < 3; ++i) f.frames[size_t(i)].disposal = 3;
    struct Step {
        unsigned frame;
        Rgba shown[4];
    };
    // Since each of the first three frames is undone, every row is the white background plus the
    // current frame alone. In the row for frame 2, x 1 is white and not green, because undoing
    // frame 1 returns to the canvas as it was before it.
    const Step steps[] = {
        {0, {kRed, kRed, kWhite, kWhite}},
        {1, {kWhite, kGreen, kGreen, kWhite}},  // frame 0 undone: back to the background
        {2, {kWhite, kWhite, kBlue, kBlue}},    // frame 1 undone
        {3, {kGreen, kWhite, kWhite, kWhite}},  // frame 2 undone
    };
    for (bool stepped : {true, false}) {
        auto movie = giftest::decode(f);
        ASSERT_TRUE(movie);
        for (const Step& s : steps) {
            // The direct pass asks for frame 3 alone, with no earlier frame requested.
            if (!stepped && s.frame != 3) continue;
            Bitmap* canvas = movie->getGifFrameByIndex(s.frame).bitmap;
            ASSERT_NE(canvas, nullptr);
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(pixel(canvas, x, 0), s.shown[x]) << "frame " << s.frame << " x " << x << (stepped ? " stepped" : " direct");
        }
    }
}

TEST(GifCompose, TransparentIndexKeepsCanvasAndLocalTableWins) {
    File f = fourColours(3, 1);
    f.frames.push_back(solid(0, 0, 3, 1, 0));
    Frame overlay = solid(0, 0, 3, 1, 0);
    // Index 0 is transparent, so the middle pixel keeps frame 0's red and the local (9, 9, 9) is
    // not drawn. Index 1 means (10, 20, 30) from the local table, not the global green.
    overlay.raster = {1, 0, 1};
    overlay.transparent = 0;
    overlay.localColors = {{9, 9, 9}, {10, 20, 30}};
    f.frames.push_back(overlay);
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    Bitmap* canvas = movie->getGifFrameByIndex(1).bitmap;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(pixel(canvas, 0, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(pixel(canvas, 1, 0), kRed);
    EXPECT_EQ(pixel(canvas, 2, 0), (Rgba{10, 20, 30, 255}));
}

TEST(GifCompose, InterlacedFrameComesOutInDisplayOrder) {
    File f = fourColours(1, 9);
    Frame tall = solid(0, 0, 1, 9, 0);
    // The raster is given in display order. A GIF stores the 9 rows of an interlaced frame as 0,
    // 8, 4, 2, 6, 1, 3, 5, 7, and drawn in that order row 1 would show row 8's red instead of
    // green.
    for (int y = 0; y < 9; ++y) tall.raster[size_t(y)] = uint8_t(y % 4);
    tall.interlace = true;
    f.frames.push_back(tall);
    auto movie = giftest::decode(f);
    ASSERT_TRUE(movie);
    Bitmap* canvas = movie->bitmap();
    ASSERT_NE(canvas, nullptr);
    const Rgba byIndex[] = {kRed, kGreen, kBlue, kWhite};
    for (int y = 0; y < 9; ++y) EXPECT_EQ(pixel(canvas, 0, y), byIndex[y % 4]) << y;
}

TEST(GifBadInput, IndexBeyondColourTableReadsTransparentBlack) {
    File f;
    f.width = 3, f.height = 1;
    f.colors.assign(256, giftest::Rgb{0, 0, 0});
    f.colors[1] = {0, 255, 0};
    f.background = 9;  // inside 256 entries, beyond 4
    f.frames.push_back(solid(0, 0, 2, 1, 1));
    f.frames.back().raster = {1, 200};
    // The file is encoded with 256 entries so that index 200 can be written, then its table is cut
    // to 4, which leaves that index and the background 9 pointing past the end.
    const auto bytes = giftest::shrinkGlobalTable(giftest::encode(f), 2);
    auto movie = giftest::decode(bytes);
    ASSERT_TRUE(movie);
    Bitmap* canvas = movie->bitmap();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(pixel(canvas, 0, 0), kGreen);
    EXPECT_EQ(pixel(canvas, 1, 0), kClear);  // raster index 200
    EXPECT_EQ(pixel(canvas, 2, 0), kClear);  // background index 9
}

TEST(GifBadInput, PaintingColourBelongsToEachDecoder) {
    // A: opaque frame 0 with a green background. B: transparent frame 0, same background,
    // which leaves its painting colour transparent black.
    File a = fourColours(2, 1);
    a.background = 1;
    // One pixel wide on a canvas of two, so pixel 1 shows the painting colour.
    a.frames.push_back(solid(0, 0, 1, 1, 0));
    File b = a;
    b.frames[0].transparent = 3;
    const auto bBytes = giftest::encode(b);

    auto first = giftest::decode(bBytes);
    ASSERT_TRUE(first && first->bitmap());
    EXPECT_EQ(pixel(first->bitmap(), 1, 0), kClear);
    auto other = giftest::decode(a);
    ASSERT_TRUE(other && other->bitmap());
    EXPECT_EQ(pixel(other->bitmap(), 1, 0), kGreen);
    // Decoding the same bytes again after A, with A's decoder still alive, would give green here
    // if the painting colour were shared.
    auto again = giftest::decode(bBytes);
    ASSERT_TRUE(again && again->bitmap());
    EXPECT_EQ(pixel(again->bitmap(), 1, 0), kClear);
}

TEST(GifBadInput, OversizedScreenFailsInit) {
    struct Case {
        int width, height;
        bool loads;
    };
    // The limit is on the area, not the sides: 4096 x 4096 = 16777216 pixels load, 4097 x 4096 do
    // not, and 65535 x 1 do. 65535 x 65535 is 4294836225, too large for a signed 32-bit int.
    const Case cases[] = {{65535, 65535, false}, {4097, 4096, false}, {4096, 4096, true}, {65535, 1, true}};
    for (const Case& c : cases) {
        File f = fourColours(c.width, c.height);
        f.frames.push_back(solid(0, 0, 1, 1, 0));
        auto movie = giftest::decode(f);
        EXPECT_EQ(movie != nullptr, c.loads) << c.width << "x" << c.height;
        if (movie) {
            EXPECT_EQ(movie->width(), c.width);
        }
    }
}

TEST(GifBadInput, BrokenBytesFailInitAndLeaveNoFrames) {
    File f = fourColours(2, 2);
    f.frames.push_back(solid(0, 0, 2, 2, 1));
    const auto good = giftest::encode(f);
    ASSERT_FALSE(good.empty());
    // No bytes at all, a signature with nothing behind it, a file cut in half, and bytes that are
    // no GIF.
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)),
        std::vector<uint8_t>(100, 0x42),
    };
    for (const auto& bytes : inputs) {
        GIFMovieData movie;
        EXPECT_FALSE(movie.initWithData(bytes.data(), long(bytes.size()))) << bytes.size();
        EXPECT_FALSE(movie.hasFile());
        EXPECT_EQ(movie.getGifFrameByIndex(0).bitmap, nullptr);
        EXPECT_EQ(movie.bitmap(), nullptr);
        EXPECT_EQ(movie.duration(), 0u);
    }
}
