#pragma once
// Mp3Encoder: PCM to an MP3 file through the `lame` program (found on PATH), started with
// posix_spawn and an argument vector (no shell). The samples go in as a 16-bit mono WAV
// file; the flags are fixed (mono, constant bit rate, the fast encoding quality 7, no
// replay-gain scan), so the same samples always give the same bytes.
// Any thread; each call uses its own temporary files beside the output.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes `outPath` (replacing it only when encoding succeeded) at `kbps` kbit/s. False,
// with a reason in `error`, when the program is missing, fails, or a file cannot be
// written.
[[nodiscard]] bool encodeMp3(const std::vector<int16_t>& pcm, int sampleRate, const std::string& outPath,
                             std::string* error, int kbps = 96);

}  // namespace host
