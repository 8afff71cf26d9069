#pragma once
// UTF-8 decoding and encoding for text layout and text input. Pure functions, any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The code points of `text`. Malformed input (stray continuation bytes, truncated or
// overlong sequences, surrogates, values above U+10FFFF) gives U+FFFD for each bad
// sequence and decoding goes on, so outside text never stops a label from drawing.
std::vector<char32_t> decodeUtf8(const std::string& text);

// The UTF-8 bytes of code points (each valid one as it is; a surrogate or a value above
// U+10FFFF as U+FFFD).
std::string encodeUtf8(const std::vector<char32_t>& codePoints);
void appendUtf8(char32_t codePoint, std::string& out);

}  // namespace engine
