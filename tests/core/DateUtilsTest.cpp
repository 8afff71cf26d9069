/*
 * Checks the text DateUtils makes of a moment in local time, its reading of the engine clock, and
 * the flip of y in GYPoint. The time zone and the pinned clock are both state of the whole
 * process. Tests that depend on a zone therefore set it through a scope object, and the clock test
 * unpins the clock before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "core/DateUtils.h"
#include "engine/base/Clock.h"
#include "core/GYPoint.h"

namespace {

// Sets TZ for the scope (a POSIX rule, so no zone database is needed) and restores it.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* tz) {
        // The old value is copied into a string, because setenv may invalidate the pointer getenv
        // gave.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZoneScope() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        // The C library takes up the restored zone here; changing the variable alone need not be
        // enough.
        tzset();
    }

private:
    // Empty means TZ was not set at all, which is restored by unsetting it and not by an empty
    // value.
    std::optional<std::string> old_;
};

TEST(DateUtils, TimeStringIsLocalTimeWithoutLeadingZeros) {
    // POSIX offsets count westwards, so the minus sign puts the zone ahead of UTC.
    TimeZoneScope tz("JST-9");  // UTC+9, no daylight saving
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {1735657200.0, "2025-1-1 0:0"},  // 2024-12-31 15:00 UTC = midnight 1 Jan 2025 in UTC+9
        {1735657200.9, "2025-1-1 0:0"},  // the fraction is dropped
        {1709769900.0, "2024-3-7 9:5"},  // 2024-03-07 00:05 UTC
        {1735657199.0, "2024-12-31 23:59"},
        {-0.5, "1970-1-1 9:0"},           // truncated towards zero, not floored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DateUtils::getTimeStringByMills(c.seconds), c.expected);
    }
}

TEST(DateUtils, TimeStringFollowsTheZone) {
    TimeZoneScope tz("UTC0");
    EXPECT_EQ(DateUtils::getTimeStringByMills(1735657200.0), "2024-12-31 15:0");
}

TEST(DateUtils, TimeStringOfUnrepresentableMomentIsEmpty) {
    EXPECT_EQ(DateUtils::getTimeStringByMills(std::nan("")), "");
    EXPECT_EQ(DateUtils::getTimeStringByMills(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(DateUtils::getTimeStringByMills(1e300), "");
}

TEST(DateUtils, MillSecondIsWholeSecondsOfTheEngineClock) {
    engine::pinCurrentTime(-1);
    // The real clock is read before and after, so a second that ticks over during the test does no
    // harm.
    const double before = static_cast<double>(std::time(nullptr));
    const double now = DateUtils::getMillSecond();
    const double after = static_cast<double>(std::time(nullptr));
    EXPECT_EQ(now, std::floor(now));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    // A pinned clock (the headless runner's) gives its moment.
    engine::pinCurrentTime(1700000000);
    EXPECT_EQ(DateUtils::getMillSecond(), 1700000000.0);
    engine::pinCurrentTime(-1);
}

TEST(GYPoint, FlipsYAgainstTheDesignHeight) {
    // The expected y is 800 - y with no clamping, so 900 gives -100; x passes through unchanged.
    const struct {
        int x, y, glX, glY;
    } cases[] = {{10, 100, 10, 700}, {0, 800, 0, 0}, {480, 0, 480, 800}, {-5, 900, -5, -100}};
    for (const auto& c : cases) {
        const GYPoint p(c.x, c.y);
        EXPECT_EQ(p.getGl_X(), c.glX);
        EXPECT_EQ(p.getGl_Y(), c.glY);
    }
}

}  // namespace
