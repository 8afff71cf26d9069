#pragma once
// FrameClock: paces the window's frame loop by absolute deadlines, so the frame rate does
// not drift however late each sleep wakes up. Frame n is due at start + n * interval; a
// frame that starts late does not push the later ones back. A loop that falls more than
// maxDt behind (a stall, a debugger, a suspended laptop) starts a new schedule from now
// instead of rushing frames to catch up.
//
// The dt handed to the game is the real time since the previous frame, clamped to
// [0, maxDt] so a stall does not become one huge step. Plain value, no clock of its own:
// the caller passes the time, which keeps it testable. Any thread; one loop per clock.
#include <chrono>

namespace host {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameClock(double intervalSeconds, double maxDtSeconds = 0.1);

    // Marks the start of a frame at `now` and returns the dt for it (the interval for the
    // first frame after construction or reset()).
    float beginFrame(Clock::time_point now);
    // When the next frame is due (sleep until then).
    Clock::time_point nextDeadline() const { return next_; }

    // A new interval takes effect from the last frame's start.
    void setInterval(double intervalSeconds);
    double interval() const { return interval_.count(); }
    // Forget the past (after the app was in the background): the next frame starts afresh.
    void reset() { started_ = false; }

private:
    using Seconds = std::chrono::duration<double>;
    Seconds interval_;
    Seconds maxDt_;
    bool started_ = false;
    Clock::time_point last_{};
    Clock::time_point next_{};
};

}  // namespace host
