#pragma once
// GIFMovieData: a GIF decoder reading an app asset (or bytes given to it) from memory. The
// bytes are copied into fileData and stay until the decoder is destroyed; frames are
// composed on request (see GifMovieBase). Single-threaded; GetTexture and StaticGetTexture
// make engine textures and so run on the main thread.
#include "engine/texture/Texture2D.h"
#include "gif/FileData.h"
#include "gif/GifMovieBase.h"

class GIFMovieData : public GifMovieBase {
public:
    GIFMovieData() = default;
    ~GIFMovieData() override;

    // Resolves an asset name (or full path) with the engine's FileUtils, reads the file and
    // decodes it. False when the file is missing or not a readable GIF.
    virtual bool init(const char* name);
    // Copies size bytes and decodes them: the in-memory path.
    bool initWithData(const unsigned char* bytes, long size);

    // A texture of frame k chosen by time: (duration / frames) * clamp(k, 0, frames)
    // milliseconds. The earlier time is restored afterwards. Autoreleased; null with no
    // file or when the frame cannot be drawn.
    engine::Texture2D* GetTexture(int k);
    // The same for a temporary decoder of the named asset; null when it cannot be loaded.
    static engine::Texture2D* StaticGetTexture(const char* name, int k);

protected:
    FileData fileData;
};
