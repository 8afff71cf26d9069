/*
 * Converts the integer map to the store's text and back. The parser cuts lines at raw newlines and
 * keys at the first raw tab, which works because escapeKey() never emits either. It collects
 * entries in a local map and hands them over only once the terminator is seen, so a damaged file
 * never yields part of its values.
 */
#include "engine/platform/UserDefaultFormat.h"

#include <climits>
#include <cstdio>

namespace engine {

namespace {

// Compared as a whole, newline included. Changing it makes existing files fail to parse, and
// UserDefault then moves them aside and starts empty.
const char kHeader[] = "tunelore-kv 1\n";
const char kTerminator[] = "end";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescapeKey(const char* p, size_t len, std::string& key) {
    key.clear();
    for (size_t i = 0; i < len; ++i) {
        const char c = p[i];
        if (c == '\0') return false;
        if (c != '\\') { key += c; continue; }
        if (++i >= len) return false;
        switch (p[i]) {
            case '\\': key += '\\'; break;
            case 't': key += '\t'; break;
            case 'n': key += '\n'; break;
            case 'r': key += '\r'; break;
            case 'x': {
                // i stands on the 'x' and both digits must lie inside the key: "\x0A" has len 4
                // and i 1, so 3 < 4 passes, while "\x0" has len 3 and is refused.
                if (i + 2 >= len) return false;
                const int hi = hexDigit(p[i + 1]), lo = hexDigit(p[i + 2]);
                if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
                key += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

bool parseInt32(const char* p, size_t len, int& value) {
    size_t i = 0;
    const bool negative = len > 0 && p[0] == '-';
    if (negative) ++i;
    // Refuses an empty value and a lone "-". At most ten digits keep v far inside long long, so
    // the range check below sees the true number: "-2147483648" is accepted, "2147483648" is not.
    if (i == len || len - i > 10) return false;
    long long v = 0;
    for (; i < len; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

void escapeKey(const std::string& key, std::string& out) {
    // Unsigned, so bytes from 0x80 up are not taken for control bytes and UTF-8 text passes
    // through unchanged.
    for (unsigned char c : key) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

}  // namespace

bool parseUserDefaultFile(const char* data, size_t len, IntegerEntries& out) {
    out.clear();
    const size_t headerLen = sizeof kHeader - 1;
    if (!data || len < headerLen || std::string(data, headerLen) != kHeader) return false;
    IntegerEntries entries;
    std::string key;
    size_t pos = headerLen;
    while (pos < len) {
        size_t end = pos;
        while (end < len && data[end] != '\n') ++end;
        if (end == len) return false;  // every line ends with a newline
        const char* line = data + pos;
        const size_t lineLen = end - pos;
        pos = end + 1;
        // An entry whose key is "end" is no match, because its line also holds a tab and a value.
        if (std::string(line, lineLen) == kTerminator) {
            if (pos != len) return false;
            out = std::move(entries);
            return true;
        }
        // A second tab would land in the value, where parseInt32() refuses it.
        size_t tab = 0;
        while (tab < lineLen && line[tab] != '\t') ++tab;
        if (tab == lineLen) return false;
        int value = 0;
        if (!unescapeKey(line, tab, key) || !parseInt32(line + tab + 1, lineLen - tab - 1, value)) return false;
        if (!entries.emplace(key, value).second) return false;
    }
    return false;  // no terminator
}

// One entry "coins" of 5 gives the header, "coins\t5\n" and "end\n"; an empty map gives just
// header and terminator, which parses back to an empty map.
std::string serializeUserDefaultFile(const IntegerEntries& entries) {
    std::string out = kHeader;
    for (const auto& e : entries) {
        escapeKey(e.first, out);
        out += '\t';
        out += std::to_string(e.second);
        out += '\n';
    }
    out += kTerminator;
    out += '\n';
    return out;
}

}  // namespace engine
