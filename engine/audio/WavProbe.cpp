// WAV length: the "data" chunk's byte count over the stream's bytes per second, taken from
// the "fmt " chunk. The RIFF size field is not trusted (streaming writers leave it 0 or
// 0xFFFFFFFF); a data chunk that claims more bytes than the file holds is cut to what is there.
#include <cstdint>

#include "engine/audio/ClipProbeFormats.h"

namespace engine {
namespace clipprobe {

namespace {
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool tagIs(const uint8_t* p, const char* tag) {
    return p[0] == uint8_t(tag[0]) && p[1] == uint8_t(tag[1]) && p[2] == uint8_t(tag[2]) &&
           p[3] == uint8_t(tag[3]);
}
}  // namespace

bool wavSeconds(const uint8_t* data, size_t size, double* seconds) {
    if (size < 12 || !tagIs(data, "RIFF") || !tagIs(data + 8, "WAVE")) return false;
    uint64_t bytesPerSecond = 0;
    uint64_t dataBytes = 0;
    bool haveFormat = false;
    bool haveData = false;
    uint64_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint64_t declared = le32(chunk + 4);
        const uint64_t body = pos + 8;
        const uint64_t available = size - body;
        if (tagIs(chunk, "fmt ") && declared >= 16 && available >= 16) {
            const uint8_t* fmt = data + body;
            const uint32_t sampleRate = le32(fmt + 4);
            const uint32_t byteRate = le32(fmt + 8);
            const uint16_t blockAlign = le16(fmt + 12);
            // Frames a second times bytes a frame is the definition of the byte rate; the
            // stored byte rate is the fallback when the block size is missing.
            bytesPerSecond = (sampleRate != 0 && blockAlign != 0)
                                 ? uint64_t(sampleRate) * blockAlign
                                 : byteRate;
            haveFormat = true;
        } else if (tagIs(chunk, "data") && !haveData) {
            dataBytes = declared < available ? declared : available;
            haveData = true;
        }
        // Chunks are padded to an even size.
        pos = body + declared + (declared & 1u);
    }
    if (!haveFormat || !haveData || bytesPerSecond == 0) return false;
    *seconds = double(dataBytes) / double(bytesPerSecond);
    return true;
}

}  // namespace clipprobe
}  // namespace engine
