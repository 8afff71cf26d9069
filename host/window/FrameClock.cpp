#include "host/window/FrameClock.h"

#include <algorithm>

namespace host {

namespace {
// Non-positive, NaN or absurd intervals fall back to 40 frames a second.
double saneInterval(double s) { return (s > 1e-4 && s < 10) ? s : 0.025; }
}  // namespace

FrameClock::FrameClock(double intervalSeconds, double maxDtSeconds)
    : interval_(saneInterval(intervalSeconds)), maxDt_(maxDtSeconds > 0 ? maxDtSeconds : 0.1) {}

float FrameClock::beginFrame(Clock::time_point now) {
    const auto step = std::chrono::duration_cast<Clock::duration>(interval_);
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + step;
        return float(interval_.count());
    }
    const Seconds elapsed = now - last_;
    last_ = now;
    if (now - next_ > maxDt_)
        next_ = now + step;  // too far behind: a new schedule from here
    else
        next_ += step;
    return float(std::clamp(elapsed.count(), 0.0, maxDt_.count()));
}

void FrameClock::setInterval(double intervalSeconds) {
    interval_ = Seconds(saneInterval(intervalSeconds));
    if (started_) next_ = last_ + std::chrono::duration_cast<Clock::duration>(interval_);
}

}  // namespace host
