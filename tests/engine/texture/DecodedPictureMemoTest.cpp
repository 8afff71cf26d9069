// The decoded-picture memo a many-start host turns on: a file decoded once is handed out
// again while unchanged, a changed file is decoded anew, and nothing is kept while it is off.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/texture/DecodedPictureMemo.h"
#include "engine/texture/Image.h"
#include "tests/support/TempDir.h"

using engine::DecodedPictureMemo;
using engine::Image;

namespace {

void writePicture(const std::string& path, int width, int height, uint8_t shade) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, shade);
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), width, height));
    ASSERT_TRUE(image.saveToFile(path));
}

struct MemoOn {
    MemoOn() { DecodedPictureMemo::setEnabled(true); }
    ~MemoOn() { DecodedPictureMemo::setEnabled(false); }
};

}  // namespace

TEST(DecodedPictureMemo, AnUnchangedFileIsHandedOutAgainAndAChangedOneDecodedAnew) {
    TempDir dir;
    const std::string path = dir.file("p.png");
    writePicture(path, 4, 3, 200);
    MemoOn on;
    Image first;
    ASSERT_TRUE(first.initWithImageFile(path));
    DecodedPictureMemo::Picture kept;
    ASSERT_TRUE(DecodedPictureMemo::find(path, kept));
    EXPECT_EQ(kept.width, 4);
    EXPECT_EQ(kept.rgba, first.pixels());

    Image again;
    ASSERT_TRUE(again.initWithImageFile(path));
    EXPECT_EQ(again.getWidth(), 4);
    EXPECT_EQ(again.getHeight(), 3);
    EXPECT_EQ(again.pixels(), first.pixels());

    writePicture(path, 6, 5, 10);  // another size, so another file stamp
    Image changed;
    ASSERT_TRUE(changed.initWithImageFile(path));
    EXPECT_EQ(changed.getWidth(), 6);
    EXPECT_EQ(changed.getData()[0], 10);

    // A broken file is never served from the memo, and fails as without it.
    std::ofstream(dir.file("bad.png")) << "not a picture";
    Image bad;
    EXPECT_FALSE(bad.initWithImageFile(dir.file("bad.png")));
    EXPECT_FALSE(DecodedPictureMemo::find(dir.file("bad.png"), kept));
}

TEST(DecodedPictureMemo, NothingIsKeptWhileItIsOff) {
    TempDir dir;
    const std::string path = dir.file("p.png");
    writePicture(path, 2, 2, 90);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    DecodedPictureMemo::Picture kept;
    EXPECT_FALSE(DecodedPictureMemo::find(path, kept));
    MemoOn on;
    EXPECT_FALSE(DecodedPictureMemo::find(path, kept));
}
