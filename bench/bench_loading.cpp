// Loading the 57 shared pictures: through the real loading scene (decoding in parallel on
// the texture loader threads, completions handed over as they are ready, frames stepped as
// fast as they go) against decoding the same files one after the other on one thread.
// The loading time runs from the first frame of the loading scene to the first of the menu;
// the launch before it (text table, fonts, the loading scene's own background) is printed
// apart. Prints the median of several rounds of each and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/texture/Image.h"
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
    double boot;     // launch until the loading scene runs (text table, fonts, first scene)
    double loading;  // from there until the menu runs: the 57 pictures
};

SceneTimes loadThroughLoadingScene(const std::string& assets) {
    host::HostOptions options;
    options.assetsDir = assets;
    options.texturesPerFrame = 0;  // as the window host runs: never wait for a decode
    host::GameHost game;
    const auto launch = Clock::now();
    if (!game.boot(options)) return {-1, -1};
    const auto start = Clock::now();
    while (game.runningSceneName() != "MenuSence") game.stepFrame();
    const auto end = Clock::now();
    game.shutdown();
    return {std::chrono::duration<double>(start - launch).count(),
            std::chrono::duration<double>(end - start).count()};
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
    std::vector<double> boot, scene, serial;
    for (int i = 0; i < kRounds; ++i) {  // interleaved, so that both see the same machine load
        const SceneTimes t = loadThroughLoadingScene(assets);
        boot.push_back(t.boot);
        scene.push_back(t.loading);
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
    return 0;
}
