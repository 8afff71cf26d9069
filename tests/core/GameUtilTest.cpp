/*
 * Checks the text conversions of GameUtil, from UTF-8 to 16-bit units and to hexadecimal digits,
 * and its cached book dictionary. The conversion tests compare raw bytes, including those that
 * must stay untouched, because the output goes to a buffer owned by the caller. The dictionary
 * test works on a static cache, so it clears the cache at both ends and follows it from no file to
 * a filled state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/GameUtil.h"
#include "tests/data/DataTestDirs.h"

namespace {

// The expected return value is the number of bytes written without the two-byte terminator, or -1
// for bad input. "A" gives 2 while four bytes are expected in the buffer.
struct Utf8Case {
    const char* name;
    std::string src;
    int expectedReturn;
    std::vector<unsigned char> expectedBytes;  // dst from the start; the rest must be untouched
};

TEST(GameUtil, Utf8ToUnicodeWritesLittleEndianUnitsOrStopsAtBadByte) {
    // The bytes E4 B8 AD encode U+4E2D, stored low byte first as 2D 4E. Four-byte sequences are
    // refused, as their characters do not fit one 16-bit unit.
    const Utf8Case cases[] = {
        {"ascii", "A", 2, {0x41, 0x00, 0x00, 0x00}},
        {"two-byte", "\xC3\xA9", 2, {0xE9, 0x00, 0x00, 0x00}},
        {"three-byte", "\xE4\xB8\xAD", 2, {0x2D, 0x4E, 0x00, 0x00}},
        {"empty", "", 0, {0x00, 0x00}},
        {"mixed", "A\xE4\xB8\xAD", 4, {0x41, 0x00, 0x2D, 0x4E, 0x00, 0x00}},
        {"four-byte", "\xF0\x9F\x98\x80", -1, {}},
        {"stray continuation", "\x80", -1, {}},
        {"two-byte lead then end", "\xC3", -1, {}},
        {"three-byte lead then end", "\xE4\xB8", -1, {}},
        // Units already converted stay; no terminator follows them.
        {"good then bad", "A\xC3", -1, {0x41, 0x00}},
        {"lead then non-continuation", "\xC3" "A", -1, {}},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler 0xCC differs from every expected byte, so a byte the conversion wrote by
        // mistake shows up.
        std::vector<unsigned char> dst(32, 0xCC);
        EXPECT_EQ(GameUtil::Utf8ToUnicode(c.src.c_str(), reinterpret_cast<char*>(dst.data())),
                  c.expectedReturn);
        for (size_t i = 0; i < dst.size(); ++i) {
            const unsigned char want = i < c.expectedBytes.size() ? c.expectedBytes[i] : 0xCC;
            EXPECT_EQ(dst[i], want) << "byte " << i;
        }
    }
}

TEST(GameUtil, Utf8ToUnicodeBoundedNeverWritesPastTheBuffer) {
    std::vector<unsigned char> dst(8, 0xCC);
    char* out = reinterpret_cast<char*>(dst.data());
    // "AB" needs 6 bytes with its terminator: 5 is too few, 6 is enough.
    EXPECT_EQ(GameUtil::Utf8ToUnicode("AB", out, 5), -1);
    // The two characters fill bytes 0 to 3, which leaves one byte for a two-byte terminator; not
    // even half of it may be written.
    EXPECT_EQ(dst[4], 0xCC);
    EXPECT_EQ(GameUtil::Utf8ToUnicode("AB", out, 6), 4);
    // Byte 5 is the second half of the terminator, and byte 6 the first one past the stated size.
    EXPECT_EQ(dst[5], 0x00);
    EXPECT_EQ(dst[6], 0xCC);
    EXPECT_EQ(GameUtil::Utf8ToUnicode(nullptr, out), -1);
    EXPECT_EQ(GameUtil::Utf8ToUnicode("A", nullptr), -1);
}

TEST(GameUtil, ToTheHexGivesUppercaseDigitsHighNibbleFirst) {
    EXPECT_EQ(GameUtil::toTheHex("\x4E\x2D"), "4E2D");
    EXPECT_EQ(GameUtil::toTheHex(""), "");
    // The length is given because the text starts with a zero byte, which would end a C string.
    // 0x0A must keep its leading zero, and 0xFF must not grow by sign extension.
    EXPECT_EQ(GameUtil::toTheHex(std::string("\x00\xFF\x0A\xab", 4)), "00FF0AAB");
}

TEST(GameUtil, FontUnicode16StrGivesFourDigitsPerCharacter) {
    // Bad input anywhere replaces the whole result with a single FFFD: "A" followed by a cut-off
    // sequence does not give 0041FFFD.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"\xE4\xB8\xAD", "4E2D"},
        {"A", "0041"},
        {"\xC3\xA9", "00E9"},
        {"\xE4\xB8\xAD" "A", "4E2D0041"},
        {"", ""},
        {"\x80", "FFFD"},
        {"\xF0\x9F\x98\x80", "FFFD"},
        {"A\xE4", "FFFD"},
    };
    for (const auto& c : cases) {
        // The trace shows hexadecimal digits because some of the texts are not valid UTF-8.
        SCOPED_TRACE(GameUtil::toTheHex(c.text));
        EXPECT_EQ(GameUtil::getFontUnicode16Str(c.text), c.expected);
    }
}

TEST(GameUtil, FontUnicode16StrHandlesLongText) {
    std::string text;
    // This makes 15000 bytes of input and 20000 digits of output.
    for (int i = 0; i < 5000; ++i) text += "\xE4\xB8\xAD";
    const std::string hex = GameUtil::getFontUnicode16Str(text);
    ASSERT_EQ(hex.size(), 5000u * 4);
    EXPECT_EQ(hex.substr(0, 8), "4E2D4E2D");
}

TEST(GameUtil, BookDictIsReadWhileEmptyThenCached) {
    datatest::TempDir tmp;
    datatest::FileUtilsScope scope(tmp.dir());
    auto* fu = engine::FileUtils::getInstance();
    GameUtil::bookDict.clear();

    EXPECT_TRUE(GameUtil::getBookDictInstance().empty());  // no file yet

    // An empty result must not count as cached, or the files written from here on would never be
    // seen.
    engine::ValueMap noDict;
    noDict["other"] = engine::Value(1);
    ASSERT_TRUE(fu->writeValueMapToFile(noDict, tmp.file("books.plist")));
    EXPECT_TRUE(GameUtil::getBookDictInstance().empty());  // no "dict" entry

    engine::ValueMap inner;
    inner["title"] = engine::Value("first");
    engine::ValueMap withDict;
    withDict["dict"] = engine::Value(inner);
    ASSERT_TRUE(fu->writeValueMapToFile(withDict, tmp.file("books.plist")));
    engine::ValueMap got = GameUtil::getBookDictInstance();
    // Checked before the lookup below, because operator[] would insert a missing title.
    ASSERT_EQ(got.count("title"), 1u);
    EXPECT_EQ(got["title"].asString(), "first");

    // Once filled, the cache answers; a changed file is not read again.
    inner["title"] = engine::Value("second");
    withDict["dict"] = engine::Value(inner);
    ASSERT_TRUE(fu->writeValueMapToFile(withDict, tmp.file("books.plist")));
    got = GameUtil::getBookDictInstance();
    EXPECT_EQ(got["title"].asString(), "first");

    // The caller holds a copy: changing it leaves the cache alone.
    got.clear();
    EXPECT_EQ(GameUtil::getBookDictInstance().size(), 1u);
    GameUtil::bookDict.clear();
}

}  // namespace
