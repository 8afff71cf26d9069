/*
 * Percent-encodes a string byte by byte, reserving room for the worst case of three characters per
 * byte.
 */
#include "engine/net/FormEncoding.h"

namespace engine {

std::string formEncode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        // A negative char would index outside kHex.
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (kept) {
            out += ch;
        } else {
            out += '%';
            // High half first: byte 0x2F gives "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
