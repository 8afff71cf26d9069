#pragma once
// A short digest of a text (64-bit FNV-1a, as 16 hex digits): the content tools use it to
// tell whether what a file was made from has changed since the last build or import.
#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

inline std::string digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (const char ch : text) h = (h ^ uint8_t(ch)) * 1099511628211ull;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace host
