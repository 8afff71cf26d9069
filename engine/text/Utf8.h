#pragma once
// UTF-8 decoding for text layout. Pure functions, any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The code points of `text`. Malformed input (stray continuation bytes, truncated or
// overlong sequences, surrogates, values above U+10FFFF) gives U+FFFD for each bad
// sequence and decoding goes on, so outside text never stops a label from drawing.
std::vector<char32_t> decodeUtf8(const std::string& text);

}  // namespace engine
