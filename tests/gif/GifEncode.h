#pragma once
// Small GIF files made with giflib's encoder, for the GIF tests, the benchmark and the fuzz
// seed corpus. Header-only so that each of those programs can include it.
#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace giftest {

struct Rgb {
    uint8_t r, g, b;
};

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> raster;  // width * height colour indices, rows from the top
    int delayCs = 0;              // hundredths of a second
    bool control = true;          // write a graphics control block
    int transparent = -1;         // transparent index, -1 for none
    int disposal = 0;
    std::vector<Rgb> localColors;  // empty: use the global table
    bool interlace = false;
};

struct File {
    int width = 0, height = 0;
    std::vector<Rgb> colors;  // global table; empty for none
    int background = 0;
    std::vector<Frame> frames;
};

// A frame filling a rectangle with one index.
inline Frame solid(int left, int top, int width, int height, uint8_t index, int delayCs = 10) {
    Frame f;
    f.left = left, f.top = top, f.width = width, f.height = height;
    f.raster.assign(size_t(width) * size_t(height), index);
    f.delayCs = delayCs;
    return f;
}

namespace detail {

inline int writeToVector(GifFileType* gif, const GifByteType* bytes, int len) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + len);
    return len;
}

// A giflib colour map of the colours, padded with black to a power of two (at least 2).
inline ColorMapObject* makeMap(const std::vector<Rgb>& colors) {
    if (colors.empty()) return nullptr;
    int count = 2;
    while (count < int(colors.size())) count *= 2;
    std::vector<GifColorType> table(size_t(count), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colors.size(); ++i) table[i] = GifColorType{colors[i].r, colors[i].g, colors[i].b};
    return GifMakeMapObject(count, table.data());
}

}  // namespace detail

// The encoded file; empty when giflib refuses the description.
inline std::vector<uint8_t> encode(const File& file) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, detail::writeToVector, &error);
    if (!gif) return {};
    EGifSetGifVersion(gif, true);
    bool ok = true;
    ColorMapObject* global = detail::makeMap(file.colors);
    ok = EGifPutScreenDesc(gif, file.width, file.height, 8, file.background, global) == GIF_OK;
    GifFreeMapObject(global);
    for (const Frame& f : file.frames) {
        if (!ok) break;
        if (f.control) {
            const GifByteType gce[4] = {
                GifByteType(((f.disposal & 7) << 2) | (f.transparent >= 0 ? 1 : 0)),
                GifByteType(f.delayCs & 0xFF), GifByteType((f.delayCs >> 8) & 0xFF),
                GifByteType(f.transparent >= 0 ? f.transparent : 0)};
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) == GIF_OK;
        }
        ColorMapObject* local = detail::makeMap(f.localColors);
        ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, local) == GIF_OK;
        GifFreeMapObject(local);
        if (!ok) break;
        std::vector<uint8_t> raster = f.raster;
        raster.resize(size_t(f.width) * size_t(f.height), 0);
        if (f.interlace) {
            static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int y = kStart[pass]; y < f.height && ok; y += kStep[pass])
                    ok = EGifPutLine(gif, raster.data() + size_t(y) * size_t(f.width), f.width) == GIF_OK;
        } else {
            for (int y = 0; y < f.height && ok; ++y)
                ok = EGifPutLine(gif, raster.data() + size_t(y) * size_t(f.width), f.width) == GIF_OK;
        }
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? out : std::vector<uint8_t>{};
}

// Rewrites an encoded file so that its global table declares only 2^bits entries (the LZW
// data keep their original code size): raster indices beyond the table become possible,
// as in a damaged or hostile file.
inline std::vector<uint8_t> shrinkGlobalTable(const std::vector<uint8_t>& gif, int bits) {
    if (gif.size() < 13 || !(gif[10] & 0x80)) return gif;
    const size_t oldEntries = size_t(1) << ((gif[10] & 7) + 1);
    const size_t newEntries = size_t(1) << bits;
    std::vector<uint8_t> out(gif.begin(), gif.begin() + 13);
    out[10] = uint8_t((out[10] & ~7) | (bits - 1));
    out.insert(out.end(), gif.begin() + 13, gif.begin() + 13 + long(newEntries * 3));
    out.insert(out.end(), gif.begin() + 13 + long(oldEntries * 3), gif.end());
    return out;
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace giftest
