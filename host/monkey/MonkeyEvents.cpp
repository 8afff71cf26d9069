#include "host/monkey/MonkeyEvents.h"

#include <cmath>
#include <cstdio>

namespace host {

namespace {

// Shares of the event kinds, per thousand. Back ends the app from the menu, so it is kept
// rare enough for runs to reach the deeper scenes.
constexpr uint32_t kTapShare = 470, kDragShare = 160, kBackShare = 20, kTypeShare = 50;  // the rest waits
constexpr int kMaxWaitFrames = 40;  // one second
constexpr int kMaxDragFrames = 40;
constexpr int kMaxTypedLength = 12;
const char kTypedAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// 1 to max frames, log-uniform: most waits are a few frames, some are long.
int frames(MonkeyRandom& random, int max) {
    const double u = double(random.below(1 << 20)) / double(1 << 20);
    const int n = int(std::exp(u * std::log(double(max) + 1)));
    return n < 1 ? 1 : (n > max ? max : n);
}

std::string percentText(uint32_t hundredths) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%02u", hundredths / 100, hundredths % 100);
    return buf;
}

// Half the drags end anywhere, half within 15 % of where they began (page swipes, nudges).
uint32_t dragEnd(MonkeyRandom& random, uint32_t start, bool shortDrag) {
    if (!shortDrag) return random.below(10001);
    const int end = int(start) + int(random.below(3001)) - 1500;
    return uint32_t(end < 0 ? 0 : (end > 10000 ? 10000 : end));
}

std::string seconds(int frameCount) {
    const int ms = frameCount * 25;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%03d", ms / 1000, ms % 1000);
    return buf;
}

}  // namespace

uint64_t MonkeyRandom::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::string MonkeyRandom::percent() { return percentText(below(10001)); }

MonkeyEvent drawEvent(MonkeyRandom& random, bool typing) {
    uint32_t roll = random.below(1000);
    if (!typing && roll >= kTapShare + kDragShare + kBackShare && roll < kTapShare + kDragShare + kBackShare + kTypeShare)
        roll = 0;  // no edit box to type into: a tap instead
    using K = MonkeyEvent::Kind;
    if (roll < kTapShare) {
        const std::string x = random.percent(), y = random.percent();
        return {K::TAP, "tap " + x + " " + y, ""};
    }
    roll -= kTapShare;
    if (roll < kDragShare) {
        const bool shortDrag = random.below(2) == 0;
        const uint32_t x1 = random.below(10001), y1 = random.below(10001);
        const uint32_t x2 = dragEnd(random, x1, shortDrag), y2 = dragEnd(random, y1, shortDrag);
        return {K::DRAG,
                "drag " + percentText(x1) + " " + percentText(y1) + " " + percentText(x2) + " " + percentText(y2) + " " +
                    seconds(frames(random, kMaxDragFrames)),
                ""};
    }
    roll -= kDragShare;
    if (roll < kBackShare) return {K::BACK, "back", ""};
    roll -= kBackShare;
    if (roll < kTypeShare) {
        std::string text;
        const uint32_t length = 1 + random.below(kMaxTypedLength);
        for (uint32_t i = 0; i < length; ++i) text += kTypedAlphabet[random.below(sizeof kTypedAlphabet - 1)];
        return {K::TYPE, "type " + text, text};
    }
    return {K::WAIT, "frames " + std::to_string(frames(random, kMaxWaitFrames)), ""};
}

}  // namespace host
