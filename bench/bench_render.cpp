// The software renderer per screen, beside SDL's own software renderer drawing the same
// render queue and beside the first (floating-point) renderer, measured side by side in one
// run: at each stop of the scene tour (menu, game selection, level select, page slide,
// transitions, turned pictures) at 480 x 800 and 720 x 1280, frames of each renderer are
// drawn in turn, and the mean, median and 99th percentile of a frame are printed, then the
// cost of a screenshot (draw and PNG encode).
//   bench_render [FRAMES] [ASSETS]     FRAMES per renderer and stop (default 300)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/sdl/SdlOffscreenRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "tests/engine/render/ReferenceRenderer.h"
#include "tests/engine/render/SceneTour.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Stats {
    double mean = 0, median = 0, p99 = 0;  // ms
};

Stats stats(std::vector<double> ms) {
    Stats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    for (double v : ms) s.mean += v;
    s.mean /= double(ms.size());
    s.median = ms[ms.size() / 2];
    s.p99 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    return s;
}

template <typename Fn>
double timeMs(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const std::string assets = argc > 2 ? argv[2] : TUNELORE_TEST_ASSETS;
    engine::setLogEnabled(false);
    std::printf("frames per renderer and stop: %d (the first renderer: %d); %u cores\n", frames,
                std::max(5, frames / 20), std::thread::hardware_concurrency());
    std::printf("times in ms a frame: mean / median / p99; 'x SDL' = SDL median / ours median\n");
    for (const auto& size : {std::pair<int, int>{480, 800}, {720, 1280}}) {
        const int w = size.first, h = size.second;
        std::printf("\n%d x %d\n%-28s %-22s %-22s %-9s %-7s %s\n", w, h, "stop", "ours", "SDL software",
                    "first", "x SDL", "shot (draw + PNG)");
        engine::SoftwareRenderer ours;
        engine::SdlOffscreenRenderer sdl(w, h);
        if (!sdl.ok()) std::printf("(SDL's software renderer is not available: its column stays empty)\n");
        const bool booted = tour::walk(assets, w, h, [&](const std::string& stop, const engine::RenderQueue& queue) {
            for (int i = 0; i < 5; ++i) {  // warm caches and SDL's texture uploads
                (void)ours.draw(queue, w, h);
                if (sdl.ok()) (void)sdl.draw(queue);
            }
            std::vector<double> oursMs, sdlMs, firstMs, shotMs;
            for (int i = 0; i < frames; ++i) {  // in turn, so that both see the same machine
                oursMs.push_back(timeMs([&] { (void)ours.draw(queue, w, h); }));
                if (sdl.ok()) sdlMs.push_back(timeMs([&] { (void)sdl.draw(queue); }));
            }
            std::vector<uint8_t> png;
            for (int i = 0; i < std::max(5, frames / 20); ++i) {
                firstMs.push_back(timeMs([&] { (void)reference::render(queue, w, h); }));
                shotMs.push_back(timeMs([&] { (void)ours.draw(queue, w, h).encodePng(png, engine::Image::PngCompression::FAST); }));
            }
            const Stats a = stats(oursMs), b = stats(sdlMs), c = stats(firstMs), d = stats(shotMs);
            char oursText[64], sdlText[64] = "-", ratio[16] = "-";
            std::snprintf(oursText, sizeof oursText, "%.2f / %.2f / %.2f", a.mean, a.median, a.p99);
            if (sdl.ok()) {
                std::snprintf(sdlText, sizeof sdlText, "%.2f / %.2f / %.2f", b.mean, b.median, b.p99);
                std::snprintf(ratio, sizeof ratio, "%.2f", b.median / a.median);
            }
            std::printf("%-28s %-22s %-22s %-9.2f %-7s %.2f (%zu KB)\n", stop.c_str(), oursText, sdlText, c.median,
                        ratio, d.median, png.size() / 1024);
        });
        if (!booted) {
            std::fprintf(stderr, "no content pack at %s\n", assets.c_str());
            return 1;
        }
    }
    return 0;
}
