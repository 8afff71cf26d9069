#include "core/DateUtils.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/base/Clock.h"

double DateUtils::getMillSecond() { return static_cast<double>(engine::currentTime()); }

std::string DateUtils::getTimeStringByMills(double seconds) {
    // Converting a double outside time_t's range is undefined; refuse it first. The
    // bound is kept well inside the range (and within what the calendar can print).
    const double limit = 1e15;
    if (!std::isfinite(seconds) || seconds >= limit || seconds <= -limit) return "";
    const time_t moment = static_cast<time_t>(std::trunc(seconds));
    tm local{};
    if (!localtime_r(&moment, &local)) return "";
    // Five ints with separators: sized by snprintf itself, so no value can overflow it.
    const char* format = "%d-%d-%d %d:%d";
    const int year = local.tm_year + 1900;
    const int month = local.tm_mon + 1;
    const int length = std::snprintf(nullptr, 0, format, year, month, local.tm_mday,
                                     local.tm_hour, local.tm_min);
    if (length < 0) return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, year, month, local.tm_mday, local.tm_hour,
                  local.tm_min);
    text.resize(static_cast<size_t>(length));
    return text;
}
