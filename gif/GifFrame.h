#pragma once
// GifFrame: the answer to a frame request. bitmap is the decoder's own canvas (not owned
// by the frame), valid until the decoder's next drawing; null with index kNoFrame when
// there is no such frame.
#include <cstdint>

class Bitmap;

struct GifFrame {
    static constexpr uint32_t kNoFrame = 0xFFFFFFFFu;

    Bitmap* bitmap = nullptr;
    uint32_t duration = kNoFrame;  // milliseconds the frame stays
    uint32_t index = kNoFrame;
};
