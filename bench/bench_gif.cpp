// GIF decoding and GIF sprites: giflib's DGifSlurp alone (the floor for a decoder built on
// giflib), our decode-and-compose of every frame in order through GIFMovieData,
// stb_image's animated GIF loader, and CacheGifData's whole init (textures and sprite
// frames included), all on the same bytes. The files are made here with giflib's encoder.
// Prints megapixels per second (composed frame pixels) and the ratios against the
// targets: ours at most 1.25 x DGifSlurp's time on the full-frame file, at least 1.5 x
// faster than stb_image on every file. Then times an InstantGifData stepped through its
// frames in order, per step, by frame number: a step composes one frame, so the time per
// step stays flat as the frame number grows (shown beside a redraw from frame 0).
//   build-<dir>/bin/bench_gif [--benchmark_min_time=...]
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/SpriteFrame.h"
#include "gif/CacheGifData.h"
#include "gif/GIFMovieData.h"
#include "engine/texture/TextureCache.h"
#include "gif/InstantGifData.h"
#include "tests/gif/GifEncode.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_GIF
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kW = 480, kH = 270, kFrames = 100;

struct Lcg {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    int below(int n) { return int((next() >> 8) % uint32_t(n)); }
};

// A 6 x 7 x 6 colour cube (252 colours) padded to 256; index of the nearest cube colour.
std::vector<giftest::Rgb> cubePalette() {
    std::vector<giftest::Rgb> colors;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b) colors.push_back({uint8_t(r * 51), uint8_t(g * 42), uint8_t(b * 51)});
    while (colors.size() < 256) colors.push_back({0, 0, 0});
    return colors;
}
uint8_t cubeIndex(int r, int g, int b) {
    auto q = [](int v, int levels) { return std::min(std::max(v, 0), 255) * (levels - 1) / 255; };
    return uint8_t(q(r, 6) * 42 + q(g, 7) * 6 + q(b, 6));
}

// Frame 0 a desktop of flat panels and lines of "text"; then 99 small changed rectangles.
std::vector<uint8_t> screenCapture() {
    giftest::File f;
    f.width = kW, f.height = kH;
    f.colors = cubePalette();
    Lcg rng{7};
    giftest::Frame first = giftest::solid(0, 0, kW, kH, cubeIndex(230, 230, 230), 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t& p = first.raster[size_t(y * kW + x)];
            if (y < 24) p = cubeIndex(40, 60, 120);
            else if (x < 100) p = cubeIndex(200, 200, 210);
            if (y > 30 && (y % 14) < 9 && x > 110 && x < 460 && rng.below(3) == 0) p = cubeIndex(20, 20, 20);
        }
    f.frames.push_back(first);
    for (int i = 1; i < kFrames; ++i) {
        const int w = 16 + rng.below(100), h = 10 + rng.below(40);
        giftest::Frame r = giftest::solid(rng.below(kW - w), rng.below(kH - h), w, h, cubeIndex(230, 230, 230), 4);
        for (auto& p : r.raster)
            if (rng.below(4) == 0) p = cubeIndex(20, 20, 20);
        f.frames.push_back(r);
    }
    return giftest::encode(f);
}

// 100 full frames of a moving gradient with grain: poor compression, as in video.
std::vector<uint8_t> photo() {
    giftest::File f;
    f.width = kW, f.height = kH;
    f.colors = cubePalette();
    Lcg rng{11};
    for (int i = 0; i < kFrames; ++i) {
        giftest::Frame fr = giftest::solid(0, 0, kW, kH, 0, 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int grain = rng.below(48) - 24;
                const int r = int(128 + 100 * std::sin((x + 3 * i) * 0.02)) + grain;
                const int g = int(128 + 100 * std::sin((y - 2 * i) * 0.03 + x * 0.005)) + grain;
                const int b = (x + y + i) % 256 + grain;
                fr.raster[size_t(y * kW + x)] = cubeIndex(r, g, b);
            }
        f.frames.push_back(fr);
    }
    return giftest::encode(f);
}

// A backdrop, then a 120 x 90 sprite with transparent corners moving across it; the
// frames alternate disposal 2 (clear) and 3 (restore), or use 2 only.
std::vector<uint8_t> sprites(bool restore) {
    giftest::File f;
    f.width = kW, f.height = kH;
    f.colors = cubePalette();
    f.background = cubeIndex(255, 255, 255);
    giftest::Frame back = giftest::solid(0, 0, kW, kH, 0, 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) back.raster[size_t(y * kW + x)] = cubeIndex(x / 2, y, 128);
    f.frames.push_back(back);
    const uint8_t clear = 255;  // a padding entry: never a cube colour
    for (int i = 1; i < kFrames; ++i) {
        const int w = 120, h = 90;
        giftest::Frame s = giftest::solid((i * 7) % (kW - w), (i * 5) % (kH - h), w, h, clear, 4);
        s.transparent = clear;
        s.disposal = (restore && i % 2 == 0) ? 3 : 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int dx = x - w / 2, dy = y - h / 2;
                if (dx * dx * 4 + dy * dy * 7 < 3000) s.raster[size_t(y * w + x)] = cubeIndex(255 - 2 * x, 3 * y, i * 2);
            }
        f.frames.push_back(s);
    }
    return giftest::encode(f);
}

// stb_image as packaged (2022-09) reads before its output buffer when a frame follows one
// of disposal 3 (its "two back" frame pointer is off), and crashes: it is measured on the
// disposal-2 variant only.
struct Sample {
    const char* name;
    std::vector<uint8_t> bytes;
    bool stbCanRead;
    std::string path;  // the bytes as a file, for the sprites
};
constexpr int kSamples = 4;
std::vector<Sample>& samples() {
    static std::vector<Sample> all = {{"screen", screenCapture(), true, {}},
                                      {"photo", photo(), true, {}},
                                      {"sprites", sprites(true), false, {}},
                                      {"sprites2", sprites(false), true, {}}};
    return all;
}

struct Reader {
    const uint8_t* data;
    size_t size, pos;
};
int readMemory(GifFileType* gif, GifByteType* dst, int len) {
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t n = std::min(size_t(len), r->size - r->pos);
    std::copy(r->data + r->pos, r->data + r->pos + n, dst);
    r->pos += n;
    return int(n);
}

void setRate(benchmark::State& state, int frames) {
    state.counters["MP/s"] = benchmark::Counter(double(kW) * kH * frames / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DGifSlurp(benchmark::State& state) {
    const Sample& s = samples()[size_t(state.range(0))];
    int frames = 0;
    for (auto _ : state) {
        Reader r{s.bytes.data(), s.bytes.size(), 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&r, readMemory, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("DGifSlurp failed");
        frames = gif ? gif->ImageCount : 0;
        DGifCloseFile(gif, &error);
    }
    setRate(state, frames);
}

void BM_GifMovieData(benchmark::State& state) {
    const Sample& s = samples()[size_t(state.range(0))];
    int frames = 0;
    for (auto _ : state) {
        GIFMovieData movie;
        if (!movie.initWithData(s.bytes.data(), long(s.bytes.size()))) state.SkipWithError("init failed");
        frames = movie.getFrameCount();
        for (int i = 0; i < frames; ++i) {
            const GifFrame frame = movie.getGifFrameByIndex(unsigned(i));
            benchmark::DoNotOptimize(frame.bitmap->getRGBA()[0]);
        }
    }
    setRate(state, frames);
}

void BM_StbImage(benchmark::State& state) {
    const Sample& s = samples()[size_t(state.range(0))];
    int frames = 0;
    for (auto _ : state) {
        int* delays = nullptr;
        int x = 0, y = 0, comp = 0;
        stbi_uc* pixels = stbi_load_gif_from_memory(s.bytes.data(), int(s.bytes.size()), &delays, &x, &y,
                                                    &frames, &comp, 4);
        if (!pixels) state.SkipWithError("stb failed");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
        std::free(delays);
    }
    setRate(state, frames);
}

// The cache sprite decodes every frame into a texture and a sprite frame; releasing it
// takes them out of the caches again, so that every run does the whole work.
void BM_CacheGifData(benchmark::State& state) {
    const Sample& s = samples()[size_t(state.range(0))];
    int frames = 0;
    for (auto _ : state) {
        auto* sprite = new CacheGifData;
        if (!sprite->init(s.path.c_str())) state.SkipWithError("init failed");
        frames = int(sprite->getKeptFrameCount());
        sprite->release();
        engine::AutoreleasePool::shared().drain();
    }
    if (engine::TextureCache::getInstance()->getTextureCount() != 0) state.SkipWithError("textures left cached");
    setRate(state, frames);
}

void allFiles(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < kSamples; ++i) b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}
void stbFiles(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < kSamples; ++i)
        if (samples()[size_t(i)].stbCanRead) b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DGifSlurp)->Apply(allFiles);
BENCHMARK(BM_GifMovieData)->Apply(allFiles);
BENCHMARK(BM_StbImage)->Apply(stbFiles);
BENCHMARK(BM_CacheGifData)->Apply(allFiles);

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Steps an instant sprite frame by frame (each step the delay of the frame shown, 50 ms
// here) and prints the mean time of a step by frame number, next to the time of drawing
// that frame on a fresh decoder (from frame 0).
void instantSteps(const Sample& s) {
    constexpr int kRuns = 30;
    const int buckets[][2] = {{1, 10}, {45, 55}, {89, 99}};
    std::vector<double> stepUs(kFrames, 0.0);
    for (int run = 0; run < kRuns; ++run) {
        InstantGifData* sprite = InstantGifData::create(s.path.c_str());
        if (!sprite) return;
        GifMovieBase* movie = sprite->getMovie();
        for (int frame = 1; frame < movie->getFrameCount() && frame < kFrames; ++frame) {
            const uint32_t step = movie->getFrameDelay(frame - 1);
            // From time 0, one delay lands on the end of frame 0 still: step to frame 1 first.
            if (frame == 1) sprite->updateGif(step);
            const auto start = std::chrono::steady_clock::now();
            sprite->updateGif(step);
            stepUs[size_t(frame)] += microsecondsSince(start);
            if (movie->getCurrentIndex() != frame) std::printf("  (step %d shows frame %d)\n", frame, movie->getCurrentIndex());
        }
        engine::AutoreleasePool::shared().drain();
    }
    std::printf("%-8s", s.name);
    for (const auto& b : buckets) {
        double sum = 0;
        for (int f = b[0]; f <= b[1]; ++f) sum += stepUs[size_t(f)];
        std::printf("  step %2d-%2d %7.1f us", b[0], b[1], sum / kRuns / (b[1] - b[0] + 1));
    }
    std::printf("\n%-8s", "");
    for (const auto& b : buckets) {
        const int frame = b[1];
        double sum = 0;
        for (int run = 0; run < kRuns / 3; ++run) {
            GIFMovieData movie;
            if (!movie.initWithData(s.bytes.data(), long(s.bytes.size()))) return;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(movie.getGifFrameByIndex(unsigned(frame)).bitmap);
            sum += microsecondsSince(start);
        }
        std::printf("  frame %2d from 0 %7.1f us", frame, sum / (kRuns / 3));
    }
    std::printf("\n");
}

// Keeps the time of each run by name so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    char dir[] = "/tmp/bench_gif_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    for (Sample& s : samples()) {
        s.path = std::string(dir) + "/" + s.name + ".gif";
        if (!giftest::writeFile(s.path, s.bytes)) return 1;
        std::printf("%-8s %7zu bytes\n", s.name, s.bytes.size());
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-8s %14s %14s %12s %16s\n", "file", "ours/DGifSlurp", "stb/ours", "targets", "cache init/ours");
    for (int i = 0; i < kSamples; ++i) {
        const std::string arg = "/" + std::to_string(i);
        const auto find = [&](const char* name) {
            auto it = reporter.seconds.find(std::string(name) + arg);
            return it == reporter.seconds.end() ? 0.0 : it->second;
        };
        const double slurp = find("BM_DGifSlurp"), ours = find("BM_GifMovieData"), stb = find("BM_StbImage");
        const double cache = find("BM_CacheGifData");
        if (slurp <= 0 || ours <= 0) continue;
        const bool full = i == 1;  // the full-frame file bears the DGifSlurp target
        const bool slurpOk = !full || ours / slurp <= 1.25;
        char stbColumn[32], cacheColumn[32];
        if (stb > 0)
            std::snprintf(stbColumn, sizeof stbColumn, "%.3f", stb / ours);
        else
            std::snprintf(stbColumn, sizeof stbColumn, "%s",
                          samples()[size_t(i)].stbCanRead ? "(not run)" : "(stb crashes)");
        std::snprintf(cacheColumn, sizeof cacheColumn, cache > 0 ? "%.3f" : "(not run)", cache / ours);
        const bool stbOk = stb <= 0 || stb / ours >= 1.5;
        std::printf("%-8s %14.3f %14s %12s %16s\n", samples()[size_t(i)].name, ours / slurp, stbColumn,
                    slurpOk && stbOk ? "met" : "MISSED", cacheColumn);
    }
    std::printf("\nInstantGifData stepped frame by frame: mean time of a step by frame number\n");
    for (const Sample& s : samples()) instantSteps(s);
    for (const Sample& s : samples()) unlink(s.path.c_str());
    rmdir(dir);
    benchmark::Shutdown();
    return 0;
}
