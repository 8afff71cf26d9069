#pragma once
// GifUtils: the GIF signature check.
#include <cstdio>

class GifUtils {
public:
    // True when the next 6 bytes of the file are "GIF87a", "GIF89a" or "GIFVER". The file
    // position is put back in every case; a file whose position cannot be told is not read
    // and gives false, as does a null file.
    static bool isGifFile(FILE* file);
};
