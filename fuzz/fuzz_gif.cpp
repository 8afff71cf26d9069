// Fuzz target: arbitrary bytes through GIFMovieData's in-memory path, then every frame by
// index, a walk by time (forward, backward, wrapping) and a texture request. Our LZW
// decoding is also held against giflib's decompressor on the same records.
//   build-asan/bin/fuzz_gif -max_total_time=600 fuzz/corpus/gif   (longer: raise the time)
#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "gif/GIFMovieData.h"
#include "gif/GifReader.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, pos;
};
int readMemory(GifFileType* gif, GifByteType* dst, int len) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t n = std::min(size_t(len < 0 ? 0 : len), r->size - r->pos);
    std::memcpy(dst, r->data + r->pos, n);
    r->pos += n;
    return int(n);
}

// The frames' indices in data order as giflib's own decompressor gives them, over the
// same record walk as our reader (GifReader); false when giflib refuses a frame's data.
bool giflibIndices(const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>* frames) {
    int error = 0;
    Reader bytes{data, size, 0};
    GifFileType* gif = DGifOpen(&bytes, readMemory, &error);
    if (!gif) return false;
    bool ok = true;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (ok && type != TERMINATE_RECORD_TYPE) {
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            ok = false;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            ok = DGifGetImageDesc(gif) == GIF_OK && gif->Image.Width > 0 && gif->Image.Height > 0;
            if (ok) {
                frames->emplace_back(size_t(gif->Image.Width) * size_t(gif->Image.Height));
                ok = DGifGetLine(gif, frames->back().data(), int(frames->back().size())) == GIF_OK;
            }
        } else if (type == EXTENSION_RECORD_TYPE) {
            int function = 0;
            GifByteType* block = nullptr;
            ok = DGifGetExtension(gif, &function, &block) == GIF_OK;
            while (ok && block) ok = DGifGetExtensionNext(gif, &block) == GIF_OK;
        }
    }
    DGifCloseFile(gif, &error);
    return ok;
}

// Whatever our reader accepts, giflib's decompressor accepts too, with the same indices in
// every frame. giflib runs only on what our reader accepted: its limits bound what giflib
// allocates.
void compareWithGiflib(const uint8_t* data, size_t size) {
    int error = 0;
    Reader bytes{data, size, 0};
    GifFileType* gif = DGifOpen(&bytes, readMemory, &error);
    if (!gif) return;
    std::vector<GifImageRecord> images;
    const bool accepted =
        long(gif->SWidth) * long(gif->SHeight) <= GifMovieBase::kMaxCanvasPixels &&
        readGifRecords(gif, GifReadLimits{GifMovieBase::kMaxCanvasPixels, GifMovieBase::kMaxRasterBytes}, &images);
    if (accepted) {
        std::vector<std::vector<uint8_t>> theirs;
        if (!giflibIndices(data, size, &theirs) || theirs.size() != images.size()) std::abort();
        for (size_t i = 0; i < images.size(); ++i)
            if (std::memcmp(images[i].raster.get(), theirs[i].data(), theirs[i].size()) != 0) std::abort();
    }
    images.clear();
    DGifCloseFile(gif, &error);
}

// Reads a sample of the canvas and its last pixel, so that a wrong size or a freed buffer
// shows up under the sanitizer.
uint32_t checksum(const Bitmap* bitmap) {
    if (!bitmap || !bitmap->isValid()) return 0;
    uint32_t sum = 0;
    const long n = bitmap->getPixelLenth();
    for (long i = 0; i < n; i += 61) sum += bitmap->getRGBA()[i];
    return sum + bitmap->getRGBA()[n - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    compareWithGiflib(data, size);
    GIFMovieData movie;
    if (!movie.initWithData(data, long(size))) {
        (void)movie.bitmap();
        (void)movie.getGifFrameByIndex(0);
        return 0;
    }
    volatile uint32_t sink = 0;
    const int frames = movie.getFrameCount();
    for (int i = 0; i <= frames; ++i) sink = sink + checksum(movie.getGifFrameByIndex(unsigned(i)).bitmap);

    const uint32_t total = movie.duration();
    const uint32_t steps[] = {0, 1, 49, 50, 51, total / 2, total, total + 1, total / 3, 0xFFFFFFFFu};
    for (uint32_t t : steps) {
        movie.setTime(t);
        sink = sink + checksum(movie.bitmap());
    }
    for (int i = 0; i < 8; ++i) {
        movie.appendTime(37);
        sink = sink + checksum(movie.bitmap());
    }
    (void)movie.GetTexture(frames / 2);
    (void)movie.GetTexture(frames);
    engine::AutoreleasePool::shared().drain();
    (void)sink;
    return 0;
}
