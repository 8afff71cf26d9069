// Sound files are outside input to the audio backends, which probe their length from the
// container headers: any bytes give a length or "unknown", never a crash or a negative length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/ClipProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ClipInfo info = engine::probeClip(data, size);
    if (!(info.seconds >= 0) || std::isinf(info.seconds)) std::abort();
    return 0;
}
