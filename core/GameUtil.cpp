/*
 * Holds the shared sound flags and a book dictionary read on demand, and converts UTF-8 text to
 * hexadecimal 16-bit codes. For the latter, getFontUnicode16Str has Utf8ToUnicode write
 * low-byte-first pairs, swaps each pair, and passes the result to toTheHex.
 */
#include "core/GameUtil.h"

#include <cstdint>
#include <vector>

#include "engine/platform/FileUtils.h"

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;
engine::ValueMap GameUtil::bookDict;

namespace {

// The terminating zero fails this test, so the chained checks below stop at the end of the string.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

engine::ValueMap GameUtil::getBookDictInstance() {
    // Emptiness doubles as "not read yet": if the file gives no dictionary, the next call tries
    // again.
    if (bookDict.empty()) {
        engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile("books.plist");
        auto it = file.find("dict");
        if (it != file.end() && it->second.getType() == engine::Value::Type::MAP) {
            bookDict = it->second.asValueMap();
        }
    }
    return bookDict;
}

// No bound is applied here, so dst must have room for two bytes per character plus two for the
// terminator.
int GameUtil::Utf8ToUnicode(const char* src, char* dst) {
    return Utf8ToUnicode(src, dst, SIZE_MAX);
}

int GameUtil::Utf8ToUnicode(const char* src, char* dst, size_t dstSize) {
    if (!src || !dst) return -1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    size_t n = 0;
    auto put = [&](unsigned code) {
        // The size is tested for less than 2 first, since the unsigned subtraction would otherwise
        // wrap around.
        if (dstSize < 2 || n > dstSize - 2) return false;
        dst[n] = static_cast<char>(code & 0xFF);
        dst[n + 1] = static_cast<char>((code >> 8) & 0xFF);
        n += 2;
        return true;
    };
    while (*s) {
        unsigned code;
        if (*s < 0x80) {
            code = *s;
            s += 1;
        } else if ((*s & 0xE0) == 0xC0 && isContinuation(s[1])) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
            code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
            s += 2;
        } else if ((*s & 0xF0) == 0xE0 && isContinuation(s[1]) && isContinuation(s[2])) {
            // s[2] is read only after s[1] proved to be a continuation byte, not the end.
            code = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
            s += 3;
        } else {
            // Four-byte sequences end up here along with malformed ones, as a code has only 16
            // bits; the whole conversion fails, though dst may already be partly written.
            return -1;
        }
        if (!put(code)) return -1;
    }
    // Taken before the terminator is added, so the result counts bytes of text only.
    const size_t units = n;
    if (!put(0)) return -1;
    return static_cast<int>(units);
}

std::string GameUtil::toTheHex(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char b : text) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::string GameUtil::getFontUnicode16Str(const std::string& text) {
    // Every character takes at least one UTF-8 byte and gives two bytes, plus the
    // terminator: sized from the input, so no length can overflow it.
    std::vector<char> units(2 * (text.size() + 1));
    const int written = Utf8ToUnicode(text.c_str(), units.data(), units.size());
    // One unconvertible character replaces the whole text with the code of the replacement
    // character.
    if (written < 0) return "FFFD";
    std::string bigEndian;
    bigEndian.reserve(static_cast<size_t>(written));
    // "A" arrives as 41 00 and leaves as 00 41, giving "0041".
    for (int i = 0; i < written; i += 2) {
        bigEndian += units[i + 1];
        bigEndian += units[i];
    }
    return toTheHex(bigEndian);
}
