// Loading the 57 shared pictures: through the real loading scene (decoding in parallel on
// the texture loader threads, completions handed over as they are ready, frames stepped as
// fast as they go) against decoding the same files one after the other on one thread.
// The loading time runs from the first frame of the loading scene to the first of the menu;
// the launch before it (text table, fonts, the loading scene's own background) is printed
// apart. Prints the median of several rounds of each, the ratio, the longest frame that
// handed pictures over (the frame of the last one, which also builds the menu, apart) and
// how many cores the machine has.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/texture/Image.h"
#include "engine/texture/TextureCache.h"
#include "host/GameHost.h"
#include "scenes/front/LoadingSence.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 9;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct SceneTimes {
    double boot;          // launch until the loading scene runs (text table, fonts, first scene)
    double loading;       // from there until the menu runs: the 57 pictures
    double longestFrame;  // the longest frame that handed pictures over but not the last one
    double lastFrame;     // the frame of the last picture, which builds the menu
};

SceneTimes loadThroughLoadingScene(const std::string& assets) {
    host::HostOptions options;
    options.assetsDir = assets;
    options.texturesPerFrame = 0;  // as the window host runs: never wait for a decode
    host::GameHost game;
    const auto launch = Clock::now();
    if (!game.boot(options)) return {-1, -1, -1, -1};
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const auto start = Clock::now();
    double longest = 0, last = 0;
    while (game.runningSceneName() != "MenuSence") {
        const bool loading = cache->getPendingCount() > 0;
        const auto frameStart = Clock::now();
        game.stepFrame();
        const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (loading && cache->getPendingCount() > 0) longest = std::max(longest, took);
        if (loading && cache->getPendingCount() == 0) last = took;
    }
    const auto end = Clock::now();
    game.shutdown();
    return {std::chrono::duration<double>(start - launch).count(), std::chrono::duration<double>(end - start).count(),
            longest, last};
}

double decodeSerially(const std::string& assets) {
    const auto start = Clock::now();
    for (const std::string& name : LoadingSence::pictureList()) {
        engine::Image image;
        (void)image.initWithImageFile(assets + "/" + name);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : TUNELORE_TEST_ASSETS;
    engine::setLogEnabled(false);
    std::vector<double> boot, scene, serial, longest, last;
    for (int i = 0; i < kRounds; ++i) {  // interleaved, so that both see the same machine load
        const SceneTimes t = loadThroughLoadingScene(assets);
        boot.push_back(t.boot);
        scene.push_back(t.loading);
        longest.push_back(t.longestFrame);
        last.push_back(t.lastFrame);
        serial.push_back(decodeSerially(assets));
    }
    if (*std::min_element(scene.begin(), scene.end()) < 0) {
        std::fprintf(stderr, "no content pack at %s\n", assets.c_str());
        return 1;
    }
    const double a = median(scene), b = median(serial);
    std::printf("pictures                      %zu\n", LoadingSence::pictureList().size());
    std::printf("launch to loading scene       %.2f ms (not part of the ratio)\n", median(boot) * 1000);
    std::printf("loading scene (parallel)      %.2f ms\n", a * 1000);
    std::printf("serial decoding               %.2f ms\n", b * 1000);
    std::printf("speed-up                      %.2fx\n", b / a);
    std::printf("longest frame handing over    %.2f ms (median of each round's longest)\n", median(longest) * 1000);
    std::printf("frame of the last picture     %.2f ms (builds the menu)\n", median(last) * 1000);
    std::printf("cores                         %u\n", std::thread::hardware_concurrency());
    return 0;
}
