#pragma once
// FontLibrary: system fonts by family name (resolved through fontconfig) and text
// measured and rasterized with FreeType's real glyph metrics. Labels use it to size and
// draw their text; the content tool uses it to draw the text on generated pictures.
// A character the family's face lacks (Chinese typed into a Latin font, say) is measured
// and drawn from another installed face that has it, found through fontconfig's coverage.
//
// Threads: every call takes one internal lock, so it may be called from any thread, but
// it is meant for the main thread and the content tool. The library owns its FreeType
// faces (one per font file, kept until the process ends); results are plain values.
//
// Units: a point size is in the caller's units (design points for labels); one point is
// one unit of the returned size. Metrics are unhinted and fractional, so the same text
// measures the same at every scale.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// 8-bit coverage of rasterized text, `width * height` values, rows top to bottom.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// How the lines of a text of several lines sit in its box.
enum class LineAlignment { LEFT, CENTER, RIGHT };

class FontLibrary {
public:
    static FontLibrary& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Path of the font file that fontconfig picks for `family` ("" when none; the result
    // is remembered per family). "Arial" matches a metric-compatible face where the
    // original is not installed. fontconfig's name syntax is accepted: "Arial:bold".
    std::string resolveFamily(const std::string& family);

    // Size of the text box of `text` (UTF-8, may hold '\n') at `pointSize`: width is the
    // widest line's advance, height is lines * line height (ascender - descender + line
    // gap). Empty text, a size <= 0 or no usable font give (0, 0).
    Size measure(const std::string& family, float pointSize, const std::string& text);

    // The text drawn at `pointSize * scale` pixels into a box of ceil(measure * scale),
    // each line placed by `alignment` (centred unless said), the first line's ascender at
    // the top. An empty bitmap (0 x 0) when measure gives zero.
    TextBitmap rasterize(const std::string& family, float pointSize, const std::string& text,
                         float scale = 1.0f, LineAlignment alignment = LineAlignment::CENTER);

    // The text with line breaks put in so that no line is wider than `maxWidth` (in the
    // units of `pointSize`): a line breaks after its last space that fits (the space is
    // dropped), before or after a CJK character, or, for a word wider than a line, between
    // two characters. The text's own line breaks stay. Unchanged when maxWidth <= 0 or no
    // font is usable.
    std::string wrap(const std::string& family, float pointSize, const std::string& text, float maxWidth);

    // Height of one line at `pointSize` (0 when no font is usable).
    float lineHeight(const std::string& family, float pointSize);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
