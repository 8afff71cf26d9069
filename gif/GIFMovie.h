#pragma once
// GIFMovie: a GIF decoder reading a file through the C library. init reads the whole file
// at once and closes it; frames are then composed on request (see GifMovieBase).
// Single-threaded.
#include <cstdio>

#include "gif/GifMovieBase.h"

class GIFMovie : public GifMovieBase {
public:
    GIFMovie() = default;
    ~GIFMovie() override;

    // Opens path with mode "rb" and reads it as init(FILE*) does.
    virtual bool init(const char* path);
    // Takes the file: reads it through giflib and closes it, on success and on failure.
    // False for a null file, a file that is not a GIF or a failed read (no decoder kept).
    virtual bool init(FILE* file);
};
