#pragma once
// DateUtils: the current time in whole seconds and the local date-time text of a moment.
// Stateless; any thread (localtime_r, no shared buffer).
#include <string>

class DateUtils {
public:
    // Seconds since 1970-01-01 00:00 UTC from the engine's calendar clock (pinned by a
    // reproducible host), whole seconds (despite the name, not milliseconds).
    static double getMillSecond();
    // The moment seconds (as getMillSecond gives, truncated towards zero) in the local
    // calendar as "year-month-day hour:minute" without leading zeros: 9:05 on 7 March
    // 2024 gives "2024-3-7 9:5". A value that is not a finite time the calendar can
    // hold (NaN, infinite, out of range) gives "".
    static std::string getTimeStringByMills(double seconds);
};
