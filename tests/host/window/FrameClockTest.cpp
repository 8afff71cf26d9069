// The window's frame pacing: absolute deadlines that do not drift with late wake-ups, a dt
// that is the real time between frames (clamped), a fresh schedule after a stall.
#include <gtest/gtest.h>

#include "host/window/FrameClock.h"

using host::FrameClock;
using Ms = std::chrono::milliseconds;
using Us = std::chrono::microseconds;

TEST(FrameClock, DeadlinesStayOnTheGridHoweverLateEachFrameStarts) {
    FrameClock clock(0.025);
    const auto t0 = FrameClock::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_FLOAT_EQ(clock.beginFrame(t0), 0.025f);
    // Every frame wakes up 3 ms after its deadline; the schedule keeps 25 ms steps.
    for (int n = 1; n <= 400; ++n) {
        ASSERT_EQ(clock.nextDeadline(), t0 + Ms(25 * n)) << n;
        const float dt = clock.beginFrame(clock.nextDeadline() + Ms(3));
        EXPECT_NEAR(dt, n == 1 ? 0.028 : 0.025, 1e-6) << n;
    }
    EXPECT_EQ(clock.nextDeadline(), t0 + Ms(25 * 401));
}

TEST(FrameClock, AFrameThatRunsLongIsMadeUpByTheNextWait) {
    FrameClock clock(0.025);
    const auto t0 = FrameClock::Clock::time_point{} + std::chrono::hours(1);
    clock.beginFrame(t0);
    // A frame starting 20 ms late (within the slack) does not move the next deadline.
    EXPECT_NEAR(clock.beginFrame(t0 + Ms(45)), 0.045, 1e-6);
    EXPECT_EQ(clock.nextDeadline(), t0 + Ms(50));
}

TEST(FrameClock, AStallStartsANewScheduleAndItsDtIsClamped) {
    FrameClock clock(0.025, 0.1);
    const auto t0 = FrameClock::Clock::time_point{} + std::chrono::hours(1);
    clock.beginFrame(t0);
    const auto late = t0 + std::chrono::seconds(3);
    EXPECT_FLOAT_EQ(clock.beginFrame(late), 0.1f);
    EXPECT_EQ(clock.nextDeadline(), late + Ms(25));  // no rush of frames to catch up
    // After reset (back from the background) the first dt is one interval.
    clock.reset();
    EXPECT_FLOAT_EQ(clock.beginFrame(late + std::chrono::seconds(60)), 0.025f);
}

TEST(FrameClock, ANewIntervalCountsFromTheLastFrameAndNonsenseFallsBackTo40PerSecond) {
    FrameClock clock(0.025);
    const auto t0 = FrameClock::Clock::time_point{} + std::chrono::hours(1);
    clock.beginFrame(t0);
    clock.setInterval(1.0 / 60);
    EXPECT_EQ(std::chrono::duration_cast<Us>(clock.nextDeadline() - t0).count(), 16666);
    for (double bad : {0.0, -1.0, 1e9}) EXPECT_DOUBLE_EQ(FrameClock(bad).interval(), 0.025) << bad;
}
