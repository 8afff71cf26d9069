/*
 * Formats a message into a fixed buffer and writes it to stderr as one line of level, tag and
 * text. Both log functions go through writeLine, which first checks a shared atomic switch, so
 * logging can be turned on or off from any thread.
 */
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace engine {

namespace {

std::atomic<bool> gEnabled{true};

void writeLine(char level, const char* tag, const char* fmt, va_list args) {
    if (!gEnabled.load(std::memory_order_relaxed)) return;
    char text[1024];
    // At most 1023 characters are kept, plus the terminating zero.
    int n = std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    if (n < 0) return;
    std::string line;
    line.reserve(sizeof text + 32);
    line += level;
    line += '/';
    line += tag ? tag : "";
    line += ": ";
    line += text;  // longer texts are cut at the buffer size
    line += '\n';
    // The line goes out in a single call, so lines from different threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void logDebug(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeLine('D', tag, fmt, args);
    va_end(args);
}

void logError(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeLine('E', tag, fmt, args);
    va_end(args);
}

void setLogEnabled(bool enabled) { gEnabled.store(enabled, std::memory_order_relaxed); }
bool isLogEnabled() { return gEnabled.load(std::memory_order_relaxed); }

}  // namespace engine
