// Our reader and LZW decoding against giflib's whole-file read on the same bytes: files
// from giflib's encoder, streams that keep a full table without clearing it, and damaged
// streams, which both refuse; and the memory limits, checked before memory is claimed.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gif/GIFMovieData.h"
#include "gif/GifReader.h"
#include "tests/gif/GifEncode.h"

namespace {

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};
int readMemory(GifFileType* gif, GifByteType* dst, int len) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t n = std::min(size_t(len), r->bytes->size() - r->pos);
    std::memcpy(dst, r->bytes->data() + r->pos, n);
    r->pos += n;
    return int(n);
}

// Every frame's indices in display order, as giflib's whole-file read gives them; false
// when it refuses the file.
bool giflibFrames(const std::vector<uint8_t>& bytes, std::vector<std::vector<uint8_t>>* frames) {
    Reader r{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&r, readMemory, &error);
    if (!gif) return false;
    const bool ok = DGifSlurp(gif) == GIF_OK;
    for (int i = 0; ok && i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        frames->emplace_back(image.RasterBits,
                             image.RasterBits + size_t(image.ImageDesc.Width) * size_t(image.ImageDesc.Height));
    }
    DGifCloseFile(gif, &error);
    return ok;
}

// The same through our reader.
bool ourFrames(const std::vector<uint8_t>& bytes, std::vector<std::vector<uint8_t>>* frames,
               GifReadLimits limits = GifReadLimits{1L << 24, size_t(1) << 28}) {
    Reader r{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&r, readMemory, &error);
    if (!gif) return false;
    std::vector<GifImageRecord> images;
    const bool ok = readGifRecords(gif, limits, &images);
    for (const GifImageRecord& image : images) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* row = image.raster.get() + image.rowInRaster(y) * size_t(image.width);
            pixels.insert(pixels.end(), row, row + image.width);
        }
        frames->push_back(std::move(pixels));
    }
    DGifCloseFile(gif, &error);
    return ok;
}

void expectSameAsGiflib(const std::vector<uint8_t>& bytes, const std::string& what) {
    std::vector<std::vector<uint8_t>> theirs, ours;
    ASSERT_TRUE(giflibFrames(bytes, &theirs)) << what;
    ASSERT_TRUE(ourFrames(bytes, &ours)) << what;
    ASSERT_EQ(ours.size(), theirs.size()) << what;
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_TRUE(ours[i] == theirs[i]) << what << ", frame " << i;
}

struct Lcg {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
};

// Packs codes LSB first with the code widths a GIF decoder counts: width m + 1 after a
// clear code, one bit more whenever the codes read pass the next power of two, at most 12
// bits, and no growth once the table is full.
std::vector<uint8_t> packCodes(const std::vector<uint32_t>& codes, int m) {
    const uint32_t clear = 1u << m;
    uint32_t width = uint32_t(m) + 1, maxCode = 1u << width, running = clear + 2;
    std::vector<uint8_t> out;
    uint64_t bits = 0;
    int count = 0;
    for (uint32_t code : codes) {
        bits |= uint64_t(code) << count;
        count += int(width);
        for (; count >= 8; count -= 8, bits >>= 8) out.push_back(uint8_t(bits));
        if (running < 4097 && ++running > maxCode && width < 12) {
            maxCode <<= 1;
            ++width;
        }
        if (code == clear) {
            width = uint32_t(m) + 1, maxCode = 1u << width, running = clear + 2;
        }
    }
    if (count > 0) out.push_back(uint8_t(bits));
    return out;
}

// LZW codes of the indices that clear the table once at the start and never again: once
// the table is full, the encoder goes on with the codes it has (a "deferred clear").
std::vector<uint32_t> lzwWithoutClearing(const std::vector<uint8_t>& pixels, int m) {
    const uint32_t clear = 1u << m;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
    uint32_t next = clear + 2;
    std::vector<uint32_t> codes = {clear};
    uint32_t current = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        auto found = table.find({current, pixels[i]});
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        codes.push_back(current);
        if (next < 4096) table[{current, pixels[i]}] = next++;
        current = pixels[i];
    }
    codes.push_back(current);
    codes.push_back(clear + 1);
    return codes;
}

// A one-frame file of width x height with a global table of 2^m grey entries and the given
// code bytes as the frame's data.
std::vector<uint8_t> fileWithData(int width, int height, int m, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> f = {'G', 'I', 'F', '8', '9', 'a', uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                              uint8_t(height >> 8), uint8_t(0xF0 | (m - 1)), 0, 0};
    for (int i = 0; i < (1 << m); ++i) f.insert(f.end(), 3, uint8_t(i));
    const uint8_t desc[] = {0x2C, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                            uint8_t(height >> 8), 0, uint8_t(m)};
    f.insert(f.end(), std::begin(desc), std::end(desc));
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        f.push_back(uint8_t(n));
        f.insert(f.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    f.push_back(0);
    f.push_back(0x3B);
    return f;
}

// The codes of n indices 0 in a row: each code the string before it and one more 0, then,
// with the table full, its longest string over and over.
std::vector<uint32_t> runOfZeros(size_t n, int m) {
    const uint32_t clear = 1u << m;
    std::vector<uint32_t> codes = {clear, 0};
    size_t left = n - 1, prevLen = 1;
    uint32_t next = clear + 2;
    while (left > 0) {
        size_t len;
        uint32_t code;
        if (next < 4096 && prevLen + 1 <= left) {
            code = next, len = prevLen + 1;
        } else {
            len = std::min<size_t>(left, next - 1 - clear);
            code = len == 1 ? 0 : clear + uint32_t(len);
        }
        codes.push_back(code);
        left -= len;
        if (next < 4096) ++next;
        prevLen = len;
    }
    codes.push_back(clear + 1);
    return codes;
}

std::vector<uint8_t> noise(size_t n, int colours, uint32_t seed, int runLength = 1) {
    Lcg rng{seed};
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = i % size_t(runLength) ? out[i - 1] : uint8_t((rng.next() >> 16) % colours);
    return out;
}

}  // namespace

TEST(GifReader, MatchesGiflibOnItsEncodersFiles) {
    struct Case {
        const char* what;
        int width, height, colours, runLength;
        bool interlace;
    };
    const Case cases[] = {
        {"noise, 256 colours: the table fills and clears", 320, 200, 256, 1, false},
        {"two colours, minimum code size 2", 97, 61, 2, 1, false},
        {"long runs: strings that repeat themselves", 640, 40, 4, 300, false},
        {"sixteen colours, short runs", 128, 128, 16, 3, false},
        {"interlaced, odd height", 33, 17, 8, 2, true},
        {"interlaced, fewer rows than passes", 5, 3, 4, 1, true},
        {"one pixel", 1, 1, 2, 1, false},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        giftest::File f;
        f.width = c.width, f.height = c.height;
        for (int i = 0; i < std::max(c.colours, 2); ++i) f.colors.push_back({uint8_t(i), uint8_t(i), uint8_t(i)});
        giftest::Frame frame = giftest::solid(0, 0, c.width, c.height, 0);
        frame.raster = noise(frame.raster.size(), c.colours, seed++, c.runLength);
        frame.interlace = c.interlace;
        f.frames.push_back(frame);
        f.frames.push_back(frame);  // a second frame: the reader's state starts over per frame
        const auto bytes = giftest::encode(f);
        ASSERT_FALSE(bytes.empty()) << c.what;
        expectSameAsGiflib(bytes, c.what);
    }
}

TEST(GifReader, FullTableWithoutClearMatchesGiflib) {
    for (int m : {2, 5, 8}) {
        const int width = 300, height = 200;
        const auto pixels = noise(size_t(width) * height, 1 << m, uint32_t(m), m == 2 ? 1 : 2);
        const auto bytes = fileWithData(width, height, m, packCodes(lzwWithoutClearing(pixels, m), m));
        expectSameAsGiflib(bytes, "minimum code size " + std::to_string(m));
        std::vector<std::vector<uint8_t>> ours;
        ASSERT_TRUE(ourFrames(bytes, &ours));
        EXPECT_TRUE(ours.at(0) == pixels) << m;
    }
}

TEST(GifReader, DamagedStreamsFailAsGiflibFails) {
    const int m = 2, width = 16, height = 4;
    const auto pixels = noise(size_t(width) * height, 4, 9);
    std::vector<uint32_t> good = lzwWithoutClearing(pixels, m);
    const uint32_t clear = 4, end = 5;

    std::vector<uint32_t> early(good.begin(), good.begin() + long(good.size() / 2));
    early.push_back(end);
    std::vector<uint32_t> runsOut(good.begin(), good.end() - 8);  // no end code, pixels missing
    std::vector<uint32_t> beyond = {clear, 1, 2, 12, end};        // 12: far past the table
    std::vector<uint32_t> firstNotColour = {clear, 6, 1, end};    // a string before any exists
    const std::pair<const char*, std::vector<uint32_t>> cases[] = {
        {"early end code", early}, {"data run out", runsOut}, {"code beyond the table", beyond},
        {"first code not a colour", firstNotColour}};
    for (const auto& [what, codes] : cases) {
        const auto bytes = fileWithData(width, height, m, packCodes(codes, m));
        std::vector<std::vector<uint8_t>> theirs, ours;
        EXPECT_FALSE(giflibFrames(bytes, &theirs)) << what;
        EXPECT_FALSE(ourFrames(bytes, &ours)) << what;
    }
    // The intact stream, for contrast, reads.
    std::vector<std::vector<uint8_t>> ours;
    EXPECT_TRUE(ourFrames(fileWithData(width, height, m, packCodes(good, m)), &ours));
}

TEST(GifReader, FrameOverLimitOrRastersOverBudgetFailTheRead) {
    // Ten frames of 10 x 10: 100 indices each, plus the decoder's slack.
    giftest::File f;
    f.width = 10, f.height = 10;
    f.colors = {{0, 0, 0}, {255, 255, 255}};
    for (int i = 0; i < 10; ++i) f.frames.push_back(giftest::solid(0, 0, 10, 10, uint8_t(i % 2)));
    const auto bytes = giftest::encode(f);
    const size_t perFrame = 100 + 8;
    struct Case {
        long framePixels;
        size_t budget;
        bool reads;
    };
    const Case cases[] = {{100, 10 * perFrame, true}, {99, 10 * perFrame, false}, {100, 10 * perFrame - 1, false}};
    for (const Case& c : cases) {
        std::vector<std::vector<uint8_t>> frames;
        EXPECT_EQ(ourFrames(bytes, &frames, GifReadLimits{c.framePixels, c.budget}), c.reads)
            << c.framePixels << " " << c.budget;
        if (!c.reads) {
            EXPECT_TRUE(frames.empty());
        }
    }

    // One frame of a single colour behind a screen of 1 x 1: at the frame limit it loads (and
    // is cut to the screen); one row more and it is refused at load.
    for (const auto& [height, loads] : {std::pair<int, bool>{4096, true}, {4097, false}}) {
        auto bytes = fileWithData(4096, height, 2, packCodes(runOfZeros(size_t(4096) * size_t(height), 2), 2));
        bytes[6] = 1, bytes[7] = 0, bytes[8] = 1, bytes[9] = 0;
        GIFMovieData movie;
        EXPECT_EQ(movie.initWithData(bytes.data(), long(bytes.size())), loads) << height;
    }
}
