#pragma once
// Engine logging: one line per call on stderr, "D/tag: text" for debug and "E/tag: text"
// for errors (the layout of the phone's log). setLogEnabled(false) silences both, for
// tests that provoke errors on purpose. Any thread; each line is written with one call.
#include <cstdarg>

namespace engine {

void logDebug(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

void setLogEnabled(bool enabled);
bool isLogEnabled();

}  // namespace engine
