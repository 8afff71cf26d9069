/*
 * Repairs and tidies strings that come from outside the program. One strict decoder, sequenceAt,
 * drives the work: isUtf8 stops at its first refusal, while toUtf8 re-encodes the refused byte as
 * a code point and moves on by one. cleanTagText runs toUtf8 first, so its own decoding loop
 * cannot meet a refusal, and titleFromFileName ends in cleanTagText.
 */
#include "host/content/import/MusicText.h"

#include <cstdint>

namespace host {
namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t sequenceAt(const std::string& s, size_t i, char32_t* cp) {
    const uint8_t b = uint8_t(s[i]);
    size_t n = 0;
    char32_t v = 0, min = 0;
    if (b < 0x80) {
        *cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, v = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, v = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, v = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is refused before the loop can read past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const uint8_t c = uint8_t(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        v = (v << 6) | (c & 0x3F);
    }
    // `min` refuses overlong forms: C0 AF decodes to 0x2F, below 0x80. Surrogates and values above
    // 0x10FFFF are not valid UTF-8 either.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return n;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool isControl(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

bool isUtf8(const std::string& s) {
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = sequenceAt(s, i, &cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string toUtf8(const std::string& s) {
    std::string out;
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = sequenceAt(s, i, &cp);
        if (n == 0) {
            append(out, char32_t(uint8_t(s[i])));  // Latin-1
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

std::string cleanTagText(const std::string& in, bool* hadControl) {
    const std::string s = toUtf8(in);
    std::string out;
    bool space = false;
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        // `n` is at least 1 because toUtf8 leaves well-formed sequences only; a 0 here would loop
        // for ever.
        const size_t n = sequenceAt(s, i, &cp);
        if (isControl(cp)) {
            // Set but never cleared, so the caller must start the flag at false.
            if (hadControl) *hadControl = true;
            cp = ' ';
        }
        if (cp == ' ') {
            // A space is held back until a visible character follows, which trims both ends and
            // merges runs: "  a  b " gives "a b".
            space = !out.empty();
        } else {
            if (space) out += ' ';
            space = false;
            out.append(s, i, n);
        }
        i += n;
    }
    return out;
}

std::string titleFromFileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // A dot in first place does not start an extension: ".mp3" stays whole, while "a.b.mp3" gives
    // "a.b".
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    for (char& ch : name)
        if (ch == '_') ch = ' ';
    return cleanTagText(name, nullptr);
}

std::string foldKey(const std::string& s) {
    std::string out;
    // Bytes of multi-byte characters pass unchanged, so "É" and "é" stay two keys.
    for (const char ch : s) out += (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
    return out;
}

}  // namespace host
