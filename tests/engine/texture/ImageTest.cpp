// PNG decode and encode: every colour type lands as straight RGBA8, pixels survive a round
// trip, and damaged or oversized input is refused with an empty image.
#include <gtest/gtest.h>
#include <spng.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/texture/Image.h"
#include "tests/support/TempDir.h"

using engine::Image;

namespace {

// PNG bytes from samples in the file's own layout (rows packed, 16-bit samples big-endian).
struct PngFormat {
    int colourType = 0;
    int bitDepth = 8;
    int width = 0, height = 0;
    std::vector<uint8_t> raw;
    std::vector<spng_plte_entry> palette;
    // Says whether trnsChunk is to be written. A zeroed chunk could not say so itself, since 0 is
    // a valid gray key.
    bool trns = false;
    spng_trns trnsChunk{};
};

// The transparency chunk is copied, so the pointer need only be valid during the call; null means
// the PNG gets none.
PngFormat format(int colourType, int bitDepth, int width, int height, std::vector<uint8_t> raw,
                 std::vector<spng_plte_entry> palette = {}, const spng_trns* trns = nullptr) {
    PngFormat f;
    f.colourType = colourType;
    f.bitDepth = bitDepth;
    f.width = width;
    f.height = height;
    f.raw = std::move(raw);
    f.palette = std::move(palette);
    if (trns) f.trns = true, f.trnsChunk = *trns;
    return f;
}

// Returns an empty vector when libspng yields no buffer. Failed steps are only recorded with
// EXPECT, so callers check for emptiness themselves.
std::vector<uint8_t> encode(const PngFormat& f) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = uint32_t(f.width);
    ihdr.height = uint32_t(f.height);
    ihdr.bit_depth = uint8_t(f.bitDepth);
    ihdr.color_type = uint8_t(f.colourType);
    EXPECT_EQ(spng_set_ihdr(ctx, &ihdr), 0);
    if (!f.palette.empty()) {
        spng_plte plte{};
        plte.n_entries = uint32_t(f.palette.size());
        for (size_t i = 0; i < f.palette.size(); ++i) plte.entries[i] = f.palette[i];
        EXPECT_EQ(spng_set_plte(ctx, &plte), 0);
    }
    if (f.trns) {
        // spng_set_trns takes a non-const pointer, and f is const.
        spng_trns t = f.trnsChunk;
        EXPECT_EQ(spng_set_trns(ctx, &t), 0);
    }
    // SPNG_FMT_RAW passes the samples on in the layout given by the header, so palette indices and
    // sub-byte pixels go in unconverted. Finalizing writes the end chunk that completes the file.
    EXPECT_EQ(spng_encode_image(ctx, f.raw.data(), f.raw.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE), 0);
    size_t len = 0;
    int err = 0;
    void* buf = spng_get_png_buffer(ctx, &len, &err);
    std::vector<uint8_t> out;
    if (buf) out.assign(static_cast<uint8_t*>(buf), static_cast<uint8_t*>(buf) + len);
    // spng_get_png_buffer hands ownership to the caller, so the buffer is freed here, after the
    // copy, and not by spng_ctx_free.
    std::free(buf);
    spng_ctx_free(ctx);
    return out;
}

// The reflected CRC-32 that PNG chunks carry, worked bit by bit. 0u - (c & 1u) is all ones when
// the low bit is set and zero otherwise, so the polynomial is applied only for a set bit.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores integers with the high byte first: 8000 is 0x1F40 and becomes 00 00 1F 40.
void putBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// Rewrites the IHDR width and height of a PNG (with a valid CRC), keeping its data.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height; CRC after 13 bytes.
    putBe32(&png[16], w);
    putBe32(&png[20], h);
    // The CRC covers the chunk type and its 13 data bytes, 17 in all from offset 12, and sits
    // right behind them at 29. It has to be computed after both sizes are written; with a stale
    // one the decoder could refuse the file for its checksum and the size check would go untested.
    putBe32(&png[29], crc32(&png[12], 17));
    return png;
}

// A repeatable pattern that needs at least one pixel. The first pixel comes out as 0, 37, 74 with
// alpha 0; if alpha were multiplied in anywhere, 37 and 74 would come back as 0.
std::vector<uint8_t> rgbaPixels(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 37 + i / 7) & 0xFF);
    // Transparent pixels keep their colour: the image is straight alpha, not premultiplied.
    px[3] = 0;
    return px;
}

// The pixel vector dies on return, so users of the result rely on the Image holding its own
// pixels.
Image makeImage(int w, int h) {
    Image img;
    const std::vector<uint8_t> px = rgbaPixels(w, h);
    EXPECT_TRUE(img.initWithRawData(px.data(), px.size(), w, h));
    return img;
}

}  // namespace

TEST(Image, RoundTripThroughFileKeepsEveryByteAtEitherCompression) {
    TempDir dir;
    const Image src = makeImage(37, 23);
    // Both passes write the same path, so the second save must also replace an existing file.
    for (Image::PngCompression compression : {Image::PngCompression::SMALL, Image::PngCompression::FAST}) {
        const std::string path = dir.path() + "/round.png";
        ASSERT_TRUE(src.saveToFile(path, compression));

        Image back;
        ASSERT_TRUE(back.initWithImageFile(path));
        EXPECT_EQ(back.getWidth(), 37);
        EXPECT_EQ(back.getHeight(), 23);
        EXPECT_FALSE(back.hasPremultipliedAlpha());
        // The lengths must match before memcmp, which reads that many bytes from both images.
        ASSERT_EQ(back.getDataLen(), src.getDataLen());
        EXPECT_EQ(std::memcmp(back.getData(), src.getData(), src.getDataLen()), 0);
    }
}

TEST(Image, EncodingIsDeterministic) {
    const Image src = makeImage(64, 40);
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(src.encodePng(a));
    ASSERT_TRUE(src.encodePng(b));
    EXPECT_EQ(a, b);
    Image empty;
    // a still holds the PNG from above, so the next check proves that a failed encode clears its
    // output.
    EXPECT_FALSE(empty.encodePng(a));
    EXPECT_TRUE(a.empty());
}

TEST(Image, EveryColourTypeDecodesToStraightRgba8) {
    spng_trns grayKey{};
    // Pixels whose sample equals 200 turn fully transparent but keep their colour.
    grayKey.gray = 200;
    spng_trns paletteAlpha{};
    // Only palette entry 0 gets an alpha; entry 1 lies past the end of the list and must decode as
    // opaque.
    paletteAlpha.n_type3_entries = 1;
    paletteAlpha.type3_alpha[0] = 128;
    struct Case {
        const char* name;
        PngFormat format;
        std::vector<uint8_t> expected;
    };
    // Samples narrower than a byte are packed from the high bits down: 0xA0 starts with 1, 0, 1
    // and gives white, black, white, while 0x40 in 2-bit steps is index 1, then 0. Gray bits are
    // stretched to 0 or 255, and 16-bit samples keep their high byte, so 0xAB00 becomes 0xAB.
    const Case cases[] = {
        {"gray 8", format(SPNG_COLOR_TYPE_GRAYSCALE, 8, 2, 1, {0, 200}), {0, 0, 0, 255, 200, 200, 200, 255}},
        {"gray 1", format(SPNG_COLOR_TYPE_GRAYSCALE, 1, 3, 1, {0xA0}),
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"gray 16", format(SPNG_COLOR_TYPE_GRAYSCALE, 16, 1, 1, {0xAB, 0x00}), {0xAB, 0xAB, 0xAB, 255}},
        {"gray with key", format(SPNG_COLOR_TYPE_GRAYSCALE, 8, 2, 1, {200, 100}, {}, &grayKey),
         {200, 200, 200, 0, 100, 100, 100, 255}},
        {"gray alpha", format(SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, 1, 1, {100, 50}), {100, 100, 100, 50}},
        {"rgb 8", format(SPNG_COLOR_TYPE_TRUECOLOR, 8, 1, 1, {10, 20, 30}), {10, 20, 30, 255}},
        {"rgb 16", format(SPNG_COLOR_TYPE_TRUECOLOR, 16, 1, 1, {0x10, 0, 0x80, 0, 0xFF, 0}), {0x10, 0x80, 0xFF, 255}},
        {"rgba 16", format(SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, 1, 1, {1, 0, 2, 0, 3, 0, 4, 0}), {1, 2, 3, 4}},
        {"palette with alpha",
         format(SPNG_COLOR_TYPE_INDEXED, 8, 2, 1, {0, 1}, {{255, 0, 0, 0}, {0, 0, 255, 0}}, &paletteAlpha),
         {255, 0, 0, 128, 0, 0, 255, 255}},
        {"palette 2-bit", format(SPNG_COLOR_TYPE_INDEXED, 2, 2, 1, {0x40}, {{9, 8, 7, 0}, {1, 2, 3, 0}}),
         {1, 2, 3, 255, 9, 8, 7, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> png = encode(c.format);
        // Stops here if the encoder failed, so that it is not mistaken for a decoding error.
        ASSERT_FALSE(png.empty());
        Image img;
        ASSERT_TRUE(img.initWithImageData(png.data(), png.size()));
        EXPECT_EQ(img.getWidth(), c.format.width);
        EXPECT_EQ(img.getHeight(), c.format.height);
        EXPECT_EQ(std::vector<uint8_t>(img.getData(), img.getData() + img.getDataLen()), c.expected);
    }
}

// Each input breaks one thing in an otherwise good PNG where possible, so that a refusal points at
// the check meant to catch it.
TEST(Image, BrokenOrHostileDataIsRefusedAndLeavesTheImageEmpty) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(makeImage(16, 16).encodePng(good));
    const size_t ihdrCrc = 29, idat = 37;  // first byte after IHDR: the next chunk

    std::vector<uint8_t> badCrc = good;
    // Flips one bit of the stored checksum; the header fields themselves remain valid.
    badCrc[ihdrCrc] ^= 0x01;
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'Q';
    std::vector<uint8_t> badDeflate = good;
    // The chunk after IHDR has its length at 33, its type at 37 and its data from 41, so changing
    // bytes 47 to 66 leaves that framing intact. XOR with a nonzero value changes every byte it
    // touches, and the size test guards against a short file.
    for (size_t i = idat + 10; i < idat + 30 && i < badDeflate.size(); ++i) badDeflate[i] ^= 0x5A;

    // A properly encoded file that is one pixel too wide, so only the limit can refuse it. One bit
    // per pixel keeps the row small; (kMaxSide + 8) / 8 is kMaxSide + 1 bits rounded up to bytes,
    // as 9 pixels need 16 / 8 = 2.
    const std::vector<uint8_t> wide =
        encode(format(SPNG_COLOR_TYPE_GRAYSCALE, 1, Image::kMaxSide + 1, 1,
                      std::vector<uint8_t>((Image::kMaxSide + 8) / 8, 0)));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The cut at 20 bytes falls between width and height. 8000 x 8000 would need 256,000,000 bytes
    // as RGBA, and 2^31 is one more than PNG allows for a side and does not fit a signed 32-bit
    // int.
    const Case cases[] = {
        {"empty", {}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"cut inside the data", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"header checksum wrong", badCrc},
        {"signature wrong", badSignature},
        {"compressed data garbled", badDeflate},
        {"wider than the limit", wide},
        {"claims 8000 x 8000 in a few bytes", withClaimedSize(good, 8000, 8000)},
        {"claims zero width", withClaimedSize(good, 0, 16)},
        {"claims 2^31 height", withClaimedSize(good, 16, 0x80000000u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img = makeImage(4, 4);  // holds a picture before the failed decode
        // An empty vector may return any pointer from data(), so null is passed explicitly to pin
        // down the case of null with length zero.
        EXPECT_FALSE(img.initWithImageData(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(img.getWidth(), 0);
        EXPECT_EQ(img.getHeight(), 0);
        EXPECT_EQ(img.getDataLen(), 0u);
    }
}

TEST(Image, MissingFileAndUnwritablePathFail) {
    TempDir dir;
    Image img;
    EXPECT_FALSE(img.initWithImageFile(dir.path() + "/absent.png"));
    EXPECT_FALSE(img.initWithImageFile(dir.path()));  // a directory, not a file
    // The parent folders do not exist, and saving is expected to fail rather than create them.
    EXPECT_FALSE(makeImage(2, 2).saveToFile(dir.path() + "/no/such/folder/x.png"));
    EXPECT_FALSE(Image().saveToFile(dir.path() + "/empty.png"));
}
