/*
 * Encodes samples by way of two hidden files beside the output: a WAV that lame reads and a part
 * file that it writes. The part file is renamed to the final name only after lame reports success,
 * so a failed run leaves an earlier output as it was.
 */
#include "host/content/Mp3Encoder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/content/AudioFiles.h"

namespace host {

bool encodeMp3(const std::vector<int16_t>& pcm, int sampleRate, const std::string& outPath, std::string* error,
               int kbps) {
    if (pcm.empty() || sampleRate <= 0) {
        if (error) *error = "no samples";
        return false;
    }
    TempFile wav(hiddenSibling(outPath, ".wav"));
    TempFile part(hiddenSibling(outPath, ".part"));
    if (!writeWavFile(pcm, sampleRate, wav.path)) {
        if (error) *error = "cannot write " + wav.path;
        return false;
    }
    const std::vector<std::string> args = {
        "lame", "--quiet", "-m", "m", "-q", "7", "-b", std::to_string(kbps), "--cbr", "--noreplaygain", wav.path, part.path,
    };
    const int status = runProgram(args, error);
    if (status != 0) {
        // Only a positive status is worded here; for a negative one `error` keeps whatever
        // runProgram left in it.
        if (status > 0 && error) *error = "lame exited with status " + std::to_string(status);
        return false;
    }
    if (std::rename(part.path.c_str(), outPath.c_str()) != 0) {
        if (error) *error = "cannot rename to " + outPath + ": " + std::strerror(errno);
        return false;
    }
    part.path.clear();  // renamed: nothing to remove
    return true;
}

}  // namespace host
