// The monkey soak's speed in this build, headless and without drawing: three seeds of
// 100 000 events each, run one after the other in this process. Prints each run's own
// summary (events a second in all, and of play alone: without the launches and loading
// scenes of its starts, where decoding the pictures again dominates) and the median.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "host/HeadlessRunner.h"

int main(int argc, char** argv) {
    const long long events = argc > 1 ? std::atoll(argv[1]) : 100000;
    engine::setLogEnabled(false);
    std::vector<long long> all, play;
    for (uint64_t seed : {1, 2, 3}) {
        host::RunnerOptions options;
        options.host.assetsDir = TUNELORE_TEST_ASSETS;
        options.monkey.events = events;
        options.monkey.seed = seed;
        std::ostringstream out, err;
        if (host::runMonkey(options, out, err) != 0) {
            std::fprintf(stderr, "%s", err.str().c_str());
            return 1;
        }
        std::printf("%s", out.str().c_str());
        // "... N events/s in all, M events/s of play"
        const std::string text = out.str();
        const size_t inAll = text.find(" events/s in all");
        const size_t ofPlay = text.find(" events/s of play");
        all.push_back(std::atoll(text.c_str() + text.rfind(' ', inAll - 1) + 1));
        play.push_back(std::atoll(text.c_str() + text.rfind(' ', ofPlay - 1) + 1));
    }
    std::sort(all.begin(), all.end());
    std::sort(play.begin(), play.end());
    std::printf("median: %lld events/s in all, %lld events/s of play\n", all[1], play[1]);
    return 0;
}
