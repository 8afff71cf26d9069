/*
 * Finds a sound's format and length by offering its bytes to the WAV parser, then the MP3 parser.
 * The file variant loads the bytes and runs the same in-memory probe.
 */
#include "engine/audio/ClipProbe.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/ClipProbeFormats.h"

namespace engine {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

ClipInfo probeClip(const uint8_t* data, size_t size) {
    ClipInfo info;
    if (data == nullptr || size == 0) return info;
    // WAV goes first because the MP3 parser scans past junk and could match a chance frame inside
    // WAV samples.
    double seconds = 0.0;
    // The container is told by its content, not by the file name.
    if (clipprobe::wavSeconds(data, size, &seconds)) {
        info.format = ClipFormat::Wav;
        info.seconds = seconds;
    } else if (clipprobe::mp3Seconds(data, size, &seconds)) {
        info.format = ClipFormat::Mp3;
        info.seconds = seconds;
    }
    return info;
}

ClipInfo probeClipFile(const std::string& fullPath) {
    if (fullPath.empty()) return {};
    FilePtr file(std::fopen(fullPath.c_str(), "rb"));
    if (!file) return {};
    std::vector<uint8_t> bytes;
    constexpr size_t kChunk = 256 * 1024;
    while (bytes.size() < kClipProbeReadLimit) {
        // Caps the last chunk so the total never passes the limit.
        const size_t want = std::min(kChunk, kClipProbeReadLimit - bytes.size());
        const size_t old = bytes.size();
        bytes.resize(old + want);
        const size_t got = std::fread(bytes.data() + old, 1, want, file.get());
        // Cuts off the zeros resize added beyond what was read, so they are not probed as content.
        bytes.resize(old + got);
        if (got < want) break;  // end of file or a read error (a directory reads nothing)
    }
    return probeClip(bytes.data(), bytes.size());
}

}  // namespace engine
