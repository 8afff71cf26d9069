/*
 * Peeks at the signature and leaves the stream where the caller had it.
 */
#include "gif/GifUtils.h"

#include <cstring>

bool GifUtils::isGifFile(FILE* file) {
    if (!file) return false;
    const long position = std::ftell(file);
    if (position < 0) return false;
    char signature[6];
    const size_t got = std::fread(signature, 1, sizeof signature, file);
    // A file shorter than 6 bytes sets the end-of-file flag, which must not reach the caller.
    std::clearerr(file);
    std::fseek(file, position, SEEK_SET);
    if (got != sizeof signature) return false;
    return std::memcmp(signature, "GIF87a", 6) == 0 || std::memcmp(signature, "GIF89a", 6) == 0 ||
           std::memcmp(signature, "GIFVER", 6) == 0;
}
