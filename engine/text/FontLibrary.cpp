// Fonts through fontconfig (family -> file) and FreeType (glyph metrics and outlines).
// Glyphs are loaded unscaled and scaled by our own transform, so sizes stay fractional
// (FreeType would round the pixel size of many TrueType fonts to whole pixels) and the
// rasterized text lands exactly in the measured box.
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <type_traits>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// One glyph of a line: its face (the family's own, or a fallback face for a character the
// family lacks, such as CJK text in a Latin font), its index there, and the factor from the
// face's units to the family face's units, in which every pen position is kept.
struct Glyph {
    FT_Face face = nullptr;
    FT_UInt index = 0;
    double toPrimaryUnits = 1.0;
};

// One line of text laid out in the family face's font units.
struct Line {
    std::vector<Glyph> glyphs;
    std::vector<long> penUnits;  // pen x of each glyph, font units
    long advanceUnits = 0;       // whole line
};

struct Layout {
    std::vector<Line> lines;
    long widestUnits = 0;
};

}  // namespace

struct FontLibrary::Impl {
    std::mutex mutex;
    LibraryPtr library;
    bool libraryFailed = false;
    std::map<std::string, std::string> familyPaths;
    std::map<std::string, FacePtr> faces;  // by file path; null when the file did not open
    std::map<char32_t, FT_Face> fallbacks;  // a face for a character the families lack; null: none

    FT_Library lib() {
        if (!library && !libraryFailed) {
            FT_Library raw = nullptr;
            if (FT_Init_FreeType(&raw) == 0)
                library.reset(raw);
            else
                libraryFailed = true;
        }
        return library.get();
    }

    std::string resolve(const std::string& family) {
        auto it = familyPaths.find(family);
        if (it != familyPaths.end()) return it->second;
        std::string path;
        if (FcInit()) {
            // fontconfig's name syntax, so "Arial:bold" asks for the bold face.
            PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
            if (!pattern) {
                pattern.reset(FcPatternCreate());
                if (pattern)
                    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            }
            if (pattern) {
                FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
                FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
                FcDefaultSubstitute(pattern.get());
                FcResult result = FcResultNoMatch;
                PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
                FcChar8* file = nullptr;
                if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file)
                    path = reinterpret_cast<const char*>(file);
            }
        }
        familyPaths.emplace(family, path);
        return path;
    }

    FT_Face face(const std::string& family) { return openFace(resolve(family)); }

    FT_Face openFace(const std::string& path) {
        if (path.empty()) return nullptr;
        auto it = faces.find(path);
        if (it != faces.end()) return it->second.get();
        FT_Face raw = nullptr;
        FT_Library l = lib();
        if (l && FT_New_Face(l, path.c_str(), 0, &raw) == 0) {
            if (!FT_IS_SCALABLE(raw) || raw->units_per_EM == 0) {
                FT_Done_Face(raw);
                raw = nullptr;
            }
        } else {
            raw = nullptr;
        }
        auto& slot = faces[path];
        slot.reset(raw);
        return raw;
    }

    // A face that has `cp`, found through fontconfig's coverage sets (the first installed
    // face, in fontconfig's order of preference, whose set holds the character); null when
    // no installed font has it. Remembered per character.
    FT_Face fallbackFor(char32_t cp) {
        auto it = fallbacks.find(cp);
        if (it != fallbacks.end()) return it->second;
        FT_Face found = nullptr;
        if (FcInit()) {
            PatternPtr pattern(FcPatternCreate());
            FcCharSet* chars = FcCharSetCreate();
            if (pattern && chars && FcCharSetAddChar(chars, FcChar32(cp))) {
                FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars);
                FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
                FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
                FcDefaultSubstitute(pattern.get());
                FcResult result = FcResultNoMatch;
                FcFontSet* sorted = FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result);
                for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
                    FcCharSet* has = nullptr;
                    FcChar8* file = nullptr;
                    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                        !FcCharSetHasChar(has, FcChar32(cp)) ||
                        FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
                        continue;
                    FT_Face candidate = openFace(reinterpret_cast<const char*>(file));
                    if (candidate && FT_Get_Char_Index(candidate, FT_ULong(cp)) != 0) found = candidate;
                }
                if (sorted) FcFontSetDestroy(sorted);
            }
            if (chars) FcCharSetDestroy(chars);
        }
        fallbacks.emplace(cp, found);
        return found;
    }

    // The glyph that draws `cp` in the family face `f`, or in a fallback face when `f`
    // has none (then the family's own missing-glyph box when no font has it either).
    Glyph glyphFor(FT_Face f, char32_t cp) {
        Glyph g{f, FT_Get_Char_Index(f, FT_ULong(cp)), 1.0};
        if (g.index != 0 || cp < 0x20) return g;
        if (FT_Face other = fallbackFor(cp)) {
            if (other != f && other->units_per_EM > 0) {
                g.face = other;
                g.index = FT_Get_Char_Index(other, FT_ULong(cp));
                g.toPrimaryUnits = double(f->units_per_EM) / double(other->units_per_EM);
            }
        }
        return g;
    }

    // Advance of a glyph in the family face's units.
    static double advanceUnits(const Glyph& g) {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(g.face, g.index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
        return double(advance) * g.toPrimaryUnits;
    }

    static long lineHeightUnits(FT_Face f) {
        long h = f->height;
        if (h <= 0) h = long(f->ascender) - long(f->descender);
        return h;
    }

    Layout layout(FT_Face f, const std::string& text) {
        Layout out;
        out.lines.emplace_back();
        const bool kerning = FT_HAS_KERNING(f);
        FT_UInt previous = 0;
        for (char32_t cp : decodeUtf8(text)) {
            if (cp == U'\n') {
                out.lines.emplace_back();
                previous = 0;
                continue;
            }
            if (cp == U'\r') continue;
            Line& line = out.lines.back();
            const Glyph glyph = glyphFor(f, cp);
            const bool own = glyph.face == f;
            if (kerning && previous && own && glyph.index) {
                FT_Vector delta{};
                if (FT_Get_Kerning(f, previous, glyph.index, FT_KERNING_UNSCALED, &delta) == 0)
                    line.advanceUnits += delta.x;
            }
            line.glyphs.push_back(glyph);
            line.penUnits.push_back(line.advanceUnits);
            line.advanceUnits += std::lround(advanceUnits(glyph));
            previous = own ? glyph.index : 0;
        }
        for (const Line& line : out.lines) out.widestUnits = std::max(out.widestUnits, line.advanceUnits);
        return out;
    }

    // Draws one glyph's outline with its origin at (penX, baselineY) pixels of `bmp`.
    void drawGlyph(const Glyph& glyph, double unitsToPixels, double penX, double baselineY, TextBitmap& bmp) {
        FT_Face f = glyph.face;
        unitsToPixels *= glyph.toPrimaryUnits;
        if (FT_Load_Glyph(f, glyph.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return;
        FT_GlyphSlot slot = f->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return;
        // Font units -> 26.6 pixels, y kept upwards as FreeType wants it.
        const FT_Fixed m = FT_Fixed(std::lround(unitsToPixels * 64.0 * 65536.0));
        FT_Matrix matrix{m, 0, 0, m};
        FT_Outline_Transform(&slot->outline, &matrix);
        const double originX = std::floor(penX);
        const double originY = std::floor(baselineY);
        FT_Outline_Translate(&slot->outline, FT_Pos(std::lround((penX - originX) * 64.0)),
                             FT_Pos(std::lround((originY - baselineY) * 64.0)));
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        const long x0 = long(std::floor(box.xMin / 64.0)), x1 = long(std::ceil(box.xMax / 64.0));
        const long y0 = long(std::floor(box.yMin / 64.0)), y1 = long(std::ceil(box.yMax / 64.0));
        const long w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return;
        std::vector<uint8_t> cover(size_t(w) * size_t(h), 0);
        FT_Bitmap target{};
        target.rows = unsigned(h);
        target.width = unsigned(w);
        target.pitch = int(w);
        target.buffer = cover.data();
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Outline_Translate(&slot->outline, -x0 * 64, -y0 * 64);
        if (FT_Outline_Get_Bitmap(lib(), &slot->outline, &target) != 0) return;
        // Row 0 of the glyph bitmap is its top edge, y1 above the baseline.
        const long left = long(originX) + x0;
        const long top = long(originY) - y1;
        for (long r = 0; r < h; ++r) {
            const long dy = top + r;
            if (dy < 0 || dy >= bmp.height) continue;
            for (long c = 0; c < w; ++c) {
                const long dx = left + c;
                if (dx < 0 || dx >= bmp.width) continue;
                uint8_t& dst = bmp.alpha[size_t(dy) * size_t(bmp.width) + size_t(dx)];
                dst = std::max(dst, cover[size_t(r) * size_t(w) + size_t(c)]);
            }
        }
    }
};

FontLibrary& FontLibrary::shared() {
    static FontLibrary instance;
    return instance;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

std::string FontLibrary::resolveFamily(const std::string& family) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->resolve(family);
}

Size FontLibrary::measure(const std::string& family, float pointSize, const std::string& text) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (text.empty() || !(pointSize > 0)) return Size();
    FT_Face f = impl_->face(family);
    if (!f) return Size();
    const Layout lay = impl_->layout(f, text);
    const double unitsToPoints = double(pointSize) / double(f->units_per_EM);
    return Size(float(double(lay.widestUnits) * unitsToPoints),
                float(double(Impl::lineHeightUnits(f)) * double(lay.lines.size()) * unitsToPoints));
}

TextBitmap FontLibrary::rasterize(const std::string& family, float pointSize, const std::string& text, float scale,
                                  LineAlignment alignment) {
    TextBitmap bmp;
    const Size box = measure(family, pointSize, text);
    if (!(scale > 0) || box.width <= 0 || box.height <= 0) return bmp;
    const double wide = std::ceil(double(box.width) * double(scale));
    const double high = std::ceil(double(box.height) * double(scale));
    if (wide > 16384 || high > 16384) return bmp;

    std::lock_guard<std::mutex> lock(impl_->mutex);
    FT_Face f = impl_->face(family);
    if (!f) return bmp;
    bmp.width = int(wide);
    bmp.height = int(high);
    bmp.alpha.assign(size_t(bmp.width) * size_t(bmp.height), 0);

    const Layout lay = impl_->layout(f, text);
    const double unitsToPixels = double(pointSize) * double(scale) / double(f->units_per_EM);
    const double lineHeight = double(Impl::lineHeightUnits(f)) * unitsToPixels;
    const double ascender = double(f->ascender) * unitsToPixels;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const Line& line = lay.lines[i];
        const double spare = double(bmp.width) - double(line.advanceUnits) * unitsToPixels;
        const double left = alignment == LineAlignment::LEFT    ? 0.0
                            : alignment == LineAlignment::RIGHT ? spare
                                                                : spare / 2.0;
        const double baseline = double(i) * lineHeight + ascender;
        for (size_t g = 0; g < line.glyphs.size(); ++g)
            impl_->drawGlyph(line.glyphs[g], unitsToPixels, left + double(line.penUnits[g]) * unitsToPixels,
                             baseline, bmp);
    }
    return bmp;
}

namespace {
// Where a line may break besides at a space: around ideographs, kana and hangul, which
// are written without spaces.
bool breaksAround(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}
}  // namespace

std::string FontLibrary::wrap(const std::string& family, float pointSize, const std::string& text, float maxWidth) {
    if (!(maxWidth > 0) || !(pointSize > 0) || text.empty()) return text;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    FT_Face f = impl_->face(family);
    if (!f) return text;
    const double maxUnits = double(maxWidth) * double(f->units_per_EM) / double(pointSize);
    const std::vector<char32_t> cps = decodeUtf8(text);
    std::vector<char32_t> out;
    out.reserve(cps.size() + 16);

    // The current line is out[lineStart..]; breakAt is the index in `out` where the line
    // may end (a space to drop, or a position between two characters), -1 when none yet.
    size_t lineStart = 0;
    long breakAt = -1;
    bool breakIsSpace = false;
    auto advanceOf = [&](char32_t cp) { return Impl::advanceUnits(impl_->glyphFor(f, cp)); };
    auto widthOf = [&](size_t from, size_t to) {
        double w = 0;
        for (size_t i = from; i < to; ++i) w += advanceOf(out[i]);
        return w;
    };
    double pen = 0;
    for (char32_t cp : cps) {
        if (cp == U'\n') {
            out.push_back(cp);
            lineStart = out.size();
            breakAt = -1;
            pen = 0;
            continue;
        }
        const double adv = advanceOf(cp);
        if (cp == U' ') {
            breakAt = long(out.size());
            breakIsSpace = true;
            out.push_back(cp);
            pen += adv;
            continue;
        }
        if (breaksAround(cp) && out.size() > lineStart) {
            breakAt = long(out.size());
            breakIsSpace = false;
        }
        if (pen + adv > maxUnits && out.size() > lineStart) {
            if (breakAt > long(lineStart)) {
                if (breakIsSpace)
                    out[size_t(breakAt)] = U'\n';
                else
                    out.insert(out.begin() + breakAt, U'\n');
                lineStart = size_t(breakAt) + 1;
            } else {
                out.push_back(U'\n');  // a word wider than the line breaks here
                lineStart = out.size();
            }
            breakAt = -1;
            pen = widthOf(lineStart, out.size());
        }
        out.push_back(cp);
        pen += adv;
        if (breaksAround(cp)) {
            breakAt = long(out.size());
            breakIsSpace = false;
        }
    }
    return encodeUtf8(out);
}

float FontLibrary::lineHeight(const std::string& family, float pointSize) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    FT_Face f = impl_->face(family);
    if (!f || !(pointSize > 0)) return 0;
    return float(double(Impl::lineHeightUnits(f)) * double(pointSize) / double(f->units_per_EM));
}

}  // namespace engine
