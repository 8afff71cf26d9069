// The UTF-8 to UTF-16 converter and the character-code formatter take arbitrary text:
// the bounded converter never writes past its buffer, and the formatter always answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    // The documented size: two bytes a character plus the terminator, characters <= bytes.
    std::vector<char> dst(2 * (text.size() + 1));
    const int n = GameUtil::Utf8ToUnicode(text.c_str(), dst.data(), dst.size());
    if (n > int(dst.size())) std::abort();
    const int unbounded = GameUtil::Utf8ToUnicode(text.c_str(), dst.data());
    if (unbounded != n) std::abort();
    (void)GameUtil::toTheHex(text);
    (void)GameUtil::getFontUnicode16Str(text);
    return 0;
}
