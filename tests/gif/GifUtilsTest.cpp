/*
 * Checks that the signature test looks at the stream's current position, leaves that position
 * unchanged, and answers false for short data and for a null file.
 */
#include "gif/GifUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// A temporary file holding bytes, positioned at offset.
FILE* fileWith(const char* bytes, size_t len, long offset) {
    FILE* f = std::tmpfile();
    if (!f) return nullptr;
    std::fwrite(bytes, 1, len, f);
    // Writing leaves the position behind the data; the seek sets the wanted offset and is also the
    // step C requires between writing and reading one stream.
    std::fseek(f, offset, SEEK_SET);
    return f;
}

}  // namespace

TEST(GifUtils, ChecksSignatureAtPositionAndRestoresIt) {
    struct Case {
        const char* bytes;
        long offset;
        bool gif;
    };
    const Case cases[] = {
        {"0123456789GIF89a....", 10, true},  // bytes 10 to 15
        {"0123456789GIF89a....", 0, false},
        {"GIF87a", 0, true},
        {"GIFVER", 0, true},
        {"GIF88a", 0, false},
        {"GIF8", 0, false},   // shorter than a signature
        {"gif89a", 0, false},
    };
    for (const Case& c : cases) {
        // strlen leaves out the terminator, so "GIF8" makes a file of four bytes.
        FILE* f = fileWith(c.bytes, std::strlen(c.bytes), c.offset);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(GifUtils::isGifFile(f), c.gif) << c.bytes << " at " << c.offset;
        EXPECT_EQ(std::ftell(f), c.offset) << c.bytes;
        std::fclose(f);
    }
    EXPECT_FALSE(GifUtils::isGifFile(nullptr));
}
