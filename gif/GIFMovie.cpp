/*
 * Feeds a C file stream to the base class's loader through a giflib read callback; the stream is
 * needed only while init runs.
 */
#include "gif/GIFMovie.h"

#include <gif_lib.h>

namespace {

int readFromFile(GifFileType* gif, GifByteType* dst, int len) {
    if (len <= 0) return 0;
    return int(std::fread(dst, 1, size_t(len), static_cast<FILE*>(gif->UserData)));
}

}  // namespace

GIFMovie::~GIFMovie() = default;

bool GIFMovie::init(const char* path) {
    if (!path) return false;
    return init(std::fopen(path, "rb"));
}

bool GIFMovie::init(FILE* file) {
    if (!file) {
        // A failed open also drops any GIF loaded earlier.
        releaseGif();
        return false;
    }
    const bool ok = loadGif(readFromFile, file);
    std::fclose(file);
    return ok;
}
