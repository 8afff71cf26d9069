// Fuzz target: arbitrary bytes through GIFMovieData's in-memory path, then every frame by
// index, a walk by time (forward, backward, wrapping) and a texture request.
//   build-asan/bin/fuzz_gif -max_total_time=600 fuzz/corpus/gif   (longer: raise the time)
#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "gif/GIFMovieData.h"

namespace {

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
