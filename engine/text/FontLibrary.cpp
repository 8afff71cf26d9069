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

// One line of text laid out in font units.
struct Line {
    std::vector<FT_UInt> glyphs;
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

    FT_Face face(const std::string& family) {
        const std::string path = resolve(family);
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

    static long lineHeightUnits(FT_Face f) {
        long h = f->height;
        if (h <= 0) h = long(f->ascender) - long(f->descender);
        return h;
    }

    static Layout layout(FT_Face f, const std::string& text) {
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
            const FT_UInt glyph = FT_Get_Char_Index(f, FT_ULong(cp));
            if (kerning && previous && glyph) {
                FT_Vector delta{};
                if (FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNSCALED, &delta) == 0)
                    line.advanceUnits += delta.x;
            }
            FT_Fixed advance = 0;
            if (FT_Get_Advance(f, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
            line.glyphs.push_back(glyph);
            line.penUnits.push_back(line.advanceUnits);
            line.advanceUnits += long(advance);
            previous = glyph;
        }
        for (const Line& line : out.lines) out.widestUnits = std::max(out.widestUnits, line.advanceUnits);
        return out;
    }

    // Draws one glyph's outline with its origin at (penX, baselineY) pixels of `bmp`.
    void drawGlyph(FT_Face f, FT_UInt glyph, double unitsToPixels, double penX, double baselineY,
                   TextBitmap& bmp) {
        if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return;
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
    const Layout lay = Impl::layout(f, text);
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

    const Layout lay = Impl::layout(f, text);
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
            impl_->drawGlyph(f, line.glyphs[g], unitsToPixels, left + double(line.penUnits[g]) * unitsToPixels,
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
    auto advanceOf = [&](char32_t cp) {
        FT_Fixed adv = 0;
        if (FT_Get_Advance(f, FT_Get_Char_Index(f, FT_ULong(cp)), FT_LOAD_NO_SCALE, &adv) != 0) adv = 0;
        return double(adv);
    };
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
