#pragma once
// ClipProbe: the playing length of a sound file, read from its container headers without
// decoding any audio. Knows MP3 (MPEG-1, 2 and 2.5 Layer III; an ID3v2 tag in front is
// skipped, a Xing/Info frame count is used when present, otherwise the frames are walked)
// and WAV (RIFF "fmt " and "data" chunks). Anything else probes as Unknown with length 0.
// Any thread; no shared state. The bytes are outside input: every read is bounds-checked,
// garbage and truncated files give a shorter length or Unknown, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class ClipFormat { Unknown, Mp3, Wav };

struct ClipInfo {
    ClipFormat format = ClipFormat::Unknown;
    double seconds = 0.0;  // 0 when the format is Unknown or no audio was found
};

// Probes bytes in memory.
[[nodiscard]] ClipInfo probeClip(const uint8_t* data, size_t size);

// Probes a file by full path. Reads at most kClipProbeReadLimit bytes from its start, so a
// longer file reports the length of that prefix. A missing or unreadable file is Unknown.
[[nodiscard]] ClipInfo probeClipFile(const std::string& fullPath);

constexpr size_t kClipProbeReadLimit = 64u * 1024u * 1024u;

}  // namespace engine
