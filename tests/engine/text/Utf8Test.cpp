// UTF-8 decoding of label text: valid sequences decode, each malformed one becomes U+FFFD
// and decoding resumes right after it.
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

// Feeds a table of byte strings to decodeUtf8 and compares whole code point sequences, so one
// replacement too many or too few fails just like a wrong character.
TEST(Utf8, DecodesValidAndReplacesMalformedSequences) {
    const char32_t R = 0xFFFD;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // "\x80" "b" is two literals because a hex escape swallows every hex digit after it, and b is
    // one. The three surrogate bytes ED A0 80 must give a single R, not three.
    const Case cases[] = {
        {"ascii", "Ab\n", U"Ab\n"},
        {"two to four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", U"\u00e9\u20ac\U0001F3B5"},
        {"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
        {"truncated at the end", "a\xe2\x82", {U'a', R}},
        {"cut by an ascii byte", "\xe2(x", {R, U'(', U'x'}},
        {"overlong slash", "\xc0\xaf", {R}},
        {"surrogate", "\xed\xa0\x80", {R}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {R}},
        {"invalid lead", "\xff" "z", {R, U'z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char32_t> got = engine::decodeUtf8(c.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected);
    }
}
