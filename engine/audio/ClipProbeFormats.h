#pragma once
// The per-format halves of ClipProbe. Internal to engine/audio; callers use ClipProbe.h.
// Each returns false when the bytes are not a usable clip of its format.
#include <cstddef>
#include <cstdint>

namespace engine {
namespace clipprobe {

[[nodiscard]] bool mp3Seconds(const uint8_t* data, size_t size, double* seconds);
[[nodiscard]] bool wavSeconds(const uint8_t* data, size_t size, double* seconds);

}  // namespace clipprobe
}  // namespace engine
