// FontLibrary against the installed system fonts: "Arial" resolves through fontconfig and
// measures with real, stable glyph metrics; rasterized text fills its measured box.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"

using engine::FontLibrary;
using engine::Size;

namespace {

FontLibrary& fonts() { return FontLibrary::shared(); }

// Ink columns of a bitmap: first and last column with any coverage above half.
std::pair<int, int> inkColumns(const engine::TextBitmap& b, int row0, int row1) {
    int first = b.width, last = -1;
    for (int y = row0; y < row1; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.alpha[size_t(y) * size_t(b.width) + size_t(x)] > 127) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

}  // namespace

TEST(FontLibrary, ArialResolvesToAnInstalledFontFile) {
    const std::string path = fonts().resolveFamily("Arial");
    ASSERT_FALSE(path.empty());
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(fonts().resolveFamily("Arial"), path);
}

TEST(FontLibrary, WidthGrowsWithTheTextAndMetricsAreStable) {
    const Size one = fonts().measure("Arial", 30, "L");
    const Size two = fonts().measure("Arial", 30, "Lo");
    const Size word = fonts().measure("Arial", 30, "Loading...");
    EXPECT_GT(one.width, 0);
    EXPECT_GT(two.width, one.width);
    EXPECT_GT(word.width, two.width);
    // One line: the height does not depend on the text, and is a bit more than the size.
    EXPECT_EQ(one.height, word.height);
    EXPECT_GT(one.height, 30);
    EXPECT_LT(one.height, 45);
    // The same call gives the same metrics, and they scale with the size.
    EXPECT_EQ(fonts().measure("Arial", 30, "Loading..."), word);
    const Size big = fonts().measure("Arial", 60, "Loading...");
    EXPECT_NEAR(big.width, 2 * word.width, 0.01);
    EXPECT_NEAR(big.height, 2 * word.height, 0.01);
}

TEST(FontLibrary, LinesStackAndTheWidestLineSetsTheWidth) {
    const Size line = fonts().measure("Arial", 20, "ABCD");
    const Size lines = fonts().measure("Arial", 20, "A\nABCD\nAB");
    EXPECT_FLOAT_EQ(lines.width, line.width);
    EXPECT_FLOAT_EQ(lines.height, 3 * line.height);
}

TEST(FontLibrary, EmptyTextOrSizeMeasuresZero) {
    EXPECT_EQ(fonts().measure("Arial", 30, ""), Size());
    EXPECT_EQ(fonts().measure("Arial", 0, "abc"), Size());
    EXPECT_EQ(fonts().measure("Arial", -5, "abc"), Size());
    const engine::TextBitmap none = fonts().rasterize("Arial", 30, "");
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_TRUE(none.alpha.empty());
}

TEST(FontLibrary, MalformedUtf8StillMeasuresAndDraws) {
    const std::string bad = "a\xff\xc3(\xe2\x82";
    EXPECT_GT(fonts().measure("Arial", 30, bad).width, fonts().measure("Arial", 30, "a").width);
    const engine::TextBitmap b = fonts().rasterize("Arial", 30, bad);
    EXPECT_GT(b.width, 0);
}

TEST(FontLibrary, RasterizedTextFillsItsMeasuredBoxAtEachScale) {
    for (float scale : {1.0f, 1.5f, 2.75f}) {
        SCOPED_TRACE(scale);
        const Size box = fonts().measure("Arial", 24, "Hello");
        const engine::TextBitmap b = fonts().rasterize("Arial", 24, "Hello", scale);
        EXPECT_EQ(b.width, int(std::ceil(box.width * scale)));
        EXPECT_EQ(b.height, int(std::ceil(box.height * scale)));
        ASSERT_EQ(b.alpha.size(), size_t(b.width) * size_t(b.height));
        EXPECT_EQ(*std::max_element(b.alpha.begin(), b.alpha.end()), 255);
        // The ink spans most of the box: from near the left edge to near the right.
        const auto [first, last] = inkColumns(b, 0, b.height);
        EXPECT_LE(first, int(4 * scale));
        EXPECT_GE(last, b.width - int(4 * scale) - 1);
    }
}

TEST(FontLibrary, ShortLinesAreCentredInTheBox) {
    const engine::TextBitmap b = fonts().rasterize("Arial", 40, "I\nIIIIIIII");
    ASSERT_GT(b.height, 0);
    const auto [first, last] = inkColumns(b, 0, b.height / 2);
    ASSERT_LE(first, last);
    const float inkCentre = float(first + last + 1) / 2;
    EXPECT_NEAR(inkCentre, float(b.width) / 2, 2.0f);
}

TEST(FontLibrary, BoldFaceIsWiderThanRegular) {
    EXPECT_NE(fonts().resolveFamily("Arial:bold"), fonts().resolveFamily("Arial"));
    EXPECT_GT(fonts().measure("Arial:bold", 30, "mmmm").width, fonts().measure("Arial", 30, "mmmm").width);
}

TEST(FontLibrary, CharactersTheFamilyLacksAreDrawnFromAFaceThatHasThem) {
    // Two different ideographs: with no face that has them both would be the same
    // missing-glyph box; drawn from a fallback face they differ, and each is about one
    // em wide, as CJK glyphs are.
    const std::string zhong = "\xE4\xB8\xAD", guo = "\xE5\x9B\xBD";
    const engine::TextBitmap a = fonts().rasterize("Arial", 40, zhong);
    const engine::TextBitmap b = fonts().rasterize("Arial", 40, guo);
    ASSERT_GT(a.width, 0);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_NE(a.alpha, b.alpha);
    EXPECT_NEAR(fonts().measure("Arial", 40, zhong).width, 40, 4);
    // Latin text in the same string keeps the family's own metrics.
    const float latin = fonts().measure("Arial", 40, "ab").width;
    EXPECT_NEAR(fonts().measure("Arial", 40, "ab" + zhong).width - latin, fonts().measure("Arial", 40, zhong).width,
                0.5f);
}

namespace {
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}
}  // namespace

TEST(FontLibrary, WrapBreaksAtSpacesWithinTheWidthAndKeepsTheTextsOwnBreaks) {
    const float width = 200;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"words", "Tap Delete to ask us to delete your account. We will remove everything our server keeps."},
        {"own breaks", "first\nsecond line that is long enough to be wrapped somewhere\n\nlast"},
        {"a word wider than a line", "Supercalifragilisticexpialidociousnessesandmore end"},
        {"ideographs without spaces",
         "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0"
         "\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wrapped = fonts().wrap("Arial", 20, c.text, width);
        for (const std::string& line : linesOf(wrapped))
            EXPECT_LE(fonts().measure("Arial", 20, line).width, width + 0.01f) << line;
        // Nothing but spaces turned into breaks, and breaks put in.
        std::string joined = wrapped, original = c.text;
        for (std::string* s : {&joined, &original}) {
            s->erase(std::remove(s->begin(), s->end(), ' '), s->end());
            s->erase(std::remove(s->begin(), s->end(), '\n'), s->end());
        }
        EXPECT_EQ(joined, original);
        EXPECT_GT(linesOf(wrapped).size(), linesOf(c.text).size());
    }
    // Whole words stay whole where they fit.
    const std::string words = fonts().wrap("Arial", 20, cases[0].text, width);
    for (const std::string& line : linesOf(words)) EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    EXPECT_NE(words.find("delete"), std::string::npos);
    EXPECT_EQ(fonts().wrap("Arial", 20, "short", width), "short");
}
