/*
 * Checks a read cursor over a private copy of some bytes: reads move readPos forward and return
 * how many bytes they delivered, SetData starts over with new bytes, and ReleaseData empties
 * everything.
 */
#include "gif/FileData.h"

#include <gtest/gtest.h>

TEST(FileData, ReadsInPiecesUntilEmpty) {
    unsigned char source[5] = {1, 2, 3, 4, 5};
    FileData data(source, 5);
    source[0] = 99;  // the bytes were copied
    unsigned char out[4] = {};
    EXPECT_EQ(data.ReadData(out, 3), 3);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(data.readPos, 3);
    // Only 2 of the 5 bytes are left, so a request for 4 gives 2.
    EXPECT_EQ(data.ReadData(out, 4), 2);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(data.ReadData(out, 4), 0);
    EXPECT_EQ(data.ReadData(out, -1), 0);
}

TEST(FileData, SetDataRestartsAndReleaseEmpties) {
    const unsigned char a[3] = {7, 8, 9};
    FileData data;
    EXPECT_EQ(data.size, 0);
    ASSERT_TRUE(data.SetData(a, 3));
    unsigned char out[3];
    data.ReadData(out, 2);
    // One of the old bytes is still unread here and must not survive.
    ASSERT_TRUE(data.SetData(a + 1, 2));
    EXPECT_EQ(data.readPos, 0);
    EXPECT_EQ(data.ReadData(out, 3), 2);
    EXPECT_EQ(out[0], 8);
    data.ReleaseData();
    EXPECT_EQ(data.data, nullptr);
    EXPECT_EQ(data.size, 0);
    EXPECT_EQ(data.readPos, 0);
    EXPECT_FALSE(data.SetData(a, -4));
}
