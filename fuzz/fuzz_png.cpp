// Fuzz target: PNG bytes from outside through the decoder. Any input must either decode
// to a consistent RGBA8 picture or be refused, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/texture/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        const size_t expected = size_t(image.getWidth()) * size_t(image.getHeight()) * 4;
        if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getDataLen() != expected) std::abort();
        // Touch the last byte so a short buffer shows up under the sanitizer.
        volatile uint8_t last = image.getData()[expected - 1];
        (void)last;
    }
    return 0;
}
