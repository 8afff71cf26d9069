#pragma once
// AudioDecoder: a music file of any format FFmpeg reads (MP3, Ogg Vorbis, Opus, FLAC,
// M4A/AAC, WAV, ...) decoded to interleaved stereo float samples at 44.1 kHz, the form
// every later step of the import works in. Mono files are spread to both channels, more
// channels are mixed down, other rates resampled.
// Any thread; each call opens the file on its own.
#include <string>
#include <vector>

namespace host {

constexpr int kMusicRate = 44100;

// What opening a file found, without decoding it.
struct AudioProbe {
    bool ok = false;
    std::string error;     // why the file cannot be used, in words ("is protected (DRM)")
    double seconds = 0;    // the length the file says it has (0 when it does not say)
};
AudioProbe probeAudio(const std::string& path);

struct DecodedAudio {
    std::vector<float> samples;  // L R L R ..., 44.1 kHz
    double statedSeconds = 0;    // the length the file says it has
    std::string warning;         // the file was damaged or cut short: what was decoded of it
    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return double(frames()) / kMusicRate; }
};
// False, with `error` set, when nothing could be decoded. With `maxSeconds` > 0 decoding
// stops after that much sound (the warning says so), which bounds the memory a very long
// file takes.
[[nodiscard]] bool decodeAudio(const std::string& path, DecodedAudio* out, std::string* error,
                               double maxSeconds = 0);

}  // namespace host
