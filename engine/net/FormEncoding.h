#pragma once
// Form encoding of one value of an "application/x-www-form-urlencoded" body: ASCII
// letters, digits and - . _ ~ stay as they are, every other byte (UTF-8 bytes of any other
// character, spaces and line breaks included) becomes '%' and two upper-case hexadecimal
// digits. Pure function, any thread.
#include <string>

namespace engine {

std::string formEncode(const std::string& value);

}  // namespace engine
