// PNG decode and encode through libspng.
#include "engine/texture/Image.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/texture/DecodedPictureMemo.h"

namespace engine {
namespace {

// Frees the context on every early return of the decoder and encoder.
struct SpngCtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngCtx = std::unique_ptr<spng_ctx, SpngCtxDeleter>;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Caps on one chunk and on all ancillary chunks (text, ICC profiles, unused here) the
// decoder keeps; libspng wants the first no larger than the second.
constexpr size_t kMaxChunkBytes = size_t(64) << 20;
constexpr size_t kMaxChunkCache = size_t(64) << 20;
// Files above this size are not pictures the game ships.
constexpr long kMaxFileBytes = long(256) << 20;
// DEFLATE expands at most about 1032 : 1, so a file cannot hold more filtered image data
// than this many times its own size. Checked before the output buffer is allocated, so a
// tiny file that claims a huge picture is refused without a huge allocation.
constexpr uint64_t kMaxInflateRatio = 1040;

// Size of the image data before DEFLATE: each row is rounded up to whole bytes and preceded by one
// filter byte. A 1-bit greyscale row 10 pixels wide takes 2 + 1 = 3 bytes. Palette and plain
// greyscale images store one sample per pixel, hence the default of 1.
uint64_t filteredImageBytes(const spng_ihdr& ihdr) {
    int channels = 1;
    switch (ihdr.color_type) {
        case SPNG_COLOR_TYPE_TRUECOLOR: channels = 3; break;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: channels = 2; break;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: channels = 4; break;
        default: channels = 1; break;
    }
    const uint64_t bitsPerRow = uint64_t(ihdr.width) * uint64_t(channels) * ihdr.bit_depth;
    const uint64_t rowBytes = (bitsPerRow + 7) / 8;
    return uint64_t(ihdr.height) * (rowBytes + 1);
}

}  // namespace

// With the memo on, a hit skips reading and decoding the file, and a miss decodes it and then
// stores a copy. Decoded pixels have straight alpha, so the flag reset here is right for both
// paths.
bool Image::initWithImageFile(const std::string& fullPath) {
    pixels_.clear();
    width_ = height_ = 0;
    premultiplied_ = false;
    if (DecodedPictureMemo::isEnabled()) {
        DecodedPictureMemo::Picture known;
        if (DecodedPictureMemo::find(fullPath, known)) {
            // `known` is already a private copy, so moving from it leaves the memo's entry intact.
            pixels_ = std::move(known.rgba);
            width_ = known.width;
            height_ = known.height;
            return true;
        }
        if (!decodeFile(fullPath)) return false;
        DecodedPictureMemo::keep(fullPath, DecodedPictureMemo::Picture{pixels_, width_, height_});
        return true;
    }
    return decodeFile(fullPath);
}

bool Image::decodeFile(const std::string& fullPath) {
    File f(std::fopen(fullPath.c_str(), "rb"));
    if (!f) return false;
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f.get());
    if (size <= 0 || size > kMaxFileBytes) return false;
    if (std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read counts as failure, so a partly filled buffer never reaches the decoder.
    if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const uint8_t* data, size_t len) {
    pixels_.clear();
    width_ = height_ = 0;
    premultiplied_ = false;
    if (!data || len == 0) return false;

    SpngCtx ctx(spng_ctx_new(0));
    if (!ctx) return false;
    // The limits have to be in place before the header is read, since libspng applies them while
    // parsing.
    if (spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide) != 0) return false;
    if (spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCache) != 0) return false;
    // The context reads from `data` without copying it, so the caller's bytes must stay valid
    // until decoding ends.
    if (spng_set_png_buffer(ctx.get(), data, len) != 0) return false;

    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return false;
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > uint32_t(kMaxSide) ||
        ihdr.height > uint32_t(kMaxSide))
        return false;
    // An 8192 x 8192 RGBA8 header claims 8192 * 32769 = 268443648 bytes, so a file under 258119
    // bytes is refused here.
    if (filteredImageBytes(ihdr) > uint64_t(len) * kMaxInflateRatio) return false;

    size_t outSize = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize) != 0) return false;
    // Guarantees four bytes per pixel, which the encoder and the texture code count on.
    if (outSize != size_t(ihdr.width) * size_t(ihdr.height) * 4) return false;

    // Decoded into a local buffer, so a failure halfway leaves the image empty instead of partly
    // filled.
    std::vector<uint8_t> out(outSize);
    // Without SPNG_DECODE_TRNS, pixels made transparent by a tRNS chunk would come out opaque.
    if (spng_decode_image(ctx.get(), out.data(), out.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        return false;

    pixels_ = std::move(out);
    width_ = int(ihdr.width);
    height_ = int(ihdr.height);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, size_t len, int width, int height, bool premultipliedAlpha) {
    // Extra bytes beyond the picture are accepted and not copied.
    if (!rgba || width <= 0 || height <= 0 || len < size_t(width) * size_t(height) * 4) return false;
    pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    width_ = width;
    height_ = height;
    premultiplied_ = premultipliedAlpha;
    return true;
}

std::vector<uint8_t> Image::takePixels() {
    std::vector<uint8_t> taken = std::move(pixels_);
    // A moved-from vector has no specified contents, so it is cleared explicitly to match the zero
    // size.
    pixels_.clear();
    width_ = height_ = 0;
    premultiplied_ = false;
    return taken;
}

bool Image::resetBlank(int width, int height) {
    premultiplied_ = false;
    // Sides above kMaxSide are refused as well, the same limit the decoder keeps.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        pixels_.clear();
        width_ = height_ = 0;
        return false;
    }
    // Shrinking keeps the vector's capacity, so later calls up to that size do not allocate; bytes
    // added by growing are zero.
    pixels_.resize(size_t(width) * size_t(height) * 4);
    width_ = width;
    height_ = height;
    return true;
}

bool Image::encodePng(std::vector<uint8_t>& out, PngCompression compression) const {
    out.clear();
    // pixels() lets callers resize the buffer, so its length is checked before the encoder reads
    // width * height * 4 bytes from it.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() < size_t(width_) * size_t(height_) * 4) return false;

    SpngCtx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return false;
    // Must be set before encoding: the finished PNG is fetched from the context's own buffer
    // below.
    if (spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0) return false;
    if (compression == PngCompression::FAST &&
        (spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING) != 0 ||
         spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1) != 0))
        return false;

    spng_ihdr ihdr{};
    ihdr.width = uint32_t(width_);
    ihdr.height = uint32_t(height_);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return false;

    const size_t len = size_t(width_) * size_t(height_) * 4;
    // SPNG_FMT_PNG says the pixels are already laid out as the header describes; finalizing writes
    // the closing chunk.
    if (spng_encode_image(ctx.get(), pixels_.data(), len, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        return false;

    int err = 0;
    size_t pngLen = 0;
    // libspng passes ownership of this malloc'd buffer to the caller, so it is released with free,
    // separately from the context.
    std::unique_ptr<void, void (*)(void*)> png(spng_get_png_buffer(ctx.get(), &pngLen, &err), std::free);
    if (!png || err != 0) return false;
    const auto* bytes = static_cast<const uint8_t*>(png.get());
    out.assign(bytes, bytes + pngLen);
    return true;
}

bool Image::saveToFile(const std::string& fullPath, PngCompression compression) const {
    std::vector<uint8_t> png;
    if (!encodePng(png, compression)) return false;
    File f(std::fopen(fullPath.c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(png.data(), 1, png.size(), f.get()) != png.size()) return false;
    // Closing flushes buffered bytes, so a full disk may show up only here. release() keeps the
    // deleter from closing the file a second time.
    return std::fclose(f.release()) == 0;
}

}  // namespace engine
