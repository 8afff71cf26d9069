/*
 * Supplies calendar time from one atomic value which, when not negative, stands in for the system
 * clock.
 */
#include "engine/base/Clock.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<long long> gPinned{-1};
}

std::time_t currentTime() {
    const long long pinned = gPinned.load();
    return pinned >= 0 ? std::time_t(pinned) : std::time(nullptr);
}

void pinCurrentTime(std::time_t moment) { gPinned.store(moment < 0 ? -1 : (long long)moment); }

}  // namespace engine
