#pragma once
// GameUtil: the two process-wide sound switches every scene reads, a cached copy of the
// "dict" dictionary of the asset "books.plist", and small text helpers (UTF-8 to UTF-16,
// hexadecimal text, the UTF-16 code of a character as hexadecimal text).
// Main thread only. Neither switch is persisted: each run starts with both on.
#include <cstddef>
#include <string>

#include "engine/base/Value.h"

class GameUtil {
public:
    // Background music and the front scenes' button sound play only while this is on.
    static bool isSoundOpen;
    // Some quiz-scene button clicks play only while this is on.
    static bool isEffectOpen;

    // A copy of the "dict" dictionary of "books.plist". While the cache is empty the file
    // is read again on every call; a missing file, or one without a "dict" dictionary,
    // gives an empty map (and the next call tries again).
    static engine::ValueMap getBookDictInstance();
    // The cache behind getBookDictInstance; empty until a read finds a "dict" dictionary.
    static engine::ValueMap bookDict;

    // Converts the zero-terminated UTF-8 text src (Basic Multilingual Plane only) to
    // UTF-16 code units written low byte first into dst, followed by a 16-bit zero.
    // Returns the bytes of code units written (the terminator not counted), or -1 at the
    // first byte that does not start a one-, two- or three-byte character (a four-byte
    // lead, a stray continuation byte, a lead whose follower is not a continuation
    // byte, which includes the terminator); the units already written stay, with no
    // terminator. Null src or dst gives -1 with nothing written.
    // dst must hold 2 * (characters + 1) bytes; 2 * (strlen(src) + 1) is always enough.
    static int Utf8ToUnicode(const char* src, char* dst);
    // The same, writing at most dstSize bytes: -1 when the result would not fit (what
    // fitted stays written, with no terminator).
    static int Utf8ToUnicode(const char* src, char* dst, size_t dstSize);

    // Each byte of text as two uppercase hexadecimal digits, high four bits first:
    // the bytes 4E 2D give "4E2D"; empty text gives "".
    static std::string toTheHex(const std::string& text);

    // The UTF-16 code of each character of the UTF-8 text as four uppercase hexadecimal
    // digits, high byte first: "中" (E4 B8 AD) gives "4E2D", "A" gives "0041", "é" gives
    // "00E9", and several characters give their codes one after another ("中A" gives
    // "4E2D0041"). Empty text gives "". Text Utf8ToUnicode refuses (invalid UTF-8, a
    // character beyond U+FFFF) gives "FFFD", the code of the replacement character.
    static std::string getFontUnicode16Str(const std::string& text);
};
