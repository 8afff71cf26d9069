/*
 * Turns text into samples by a round trip through two temporary files: the words are written out,
 * espeak-ng renders them to a WAV file, and that file is read back, trimmed and resampled. The
 * steps depend on each other, so the first failure ends the call with false. The caller's sample
 * vector is written only after all checks have passed, so a failed call leaves its old contents in
 * place.
 */
#include "host/content/Speech.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/content/AudioFiles.h"

namespace host {
namespace {

// A fresh name in the temporary directory for this process and call.
std::string tempName(const char* suffix) {
    // The process id keeps processes running at once apart, and the atomic counter does the same
    // for threads and repeated calls.
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    return (dir / ("tunelore-speech-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + suffix))
        .string();
}

}  // namespace

bool speak(const std::string& text, int wordsPerMinute, int sampleRate, std::vector<double>* samples,
           std::string* error) {
    TempFile words(tempName(".txt"));
    TempFile wav(tempName(".wav"));
    {
        std::FILE* f = std::fopen(words.path.c_str(), "wb");
        if (!f) {
            if (error) *error = "cannot write " + words.path;
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // Closing flushes buffered bytes, so a full disk may show up only here. The close comes
        // first in the condition so that it also runs after a short write.
        if (std::fclose(f) != 0 || !written) {
            if (error) *error = "cannot write " + words.path;
            return false;
        }
    }
    const std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", std::to_string(wordsPerMinute),
                                           "-f",        words.path, "-w",  wav.path};
    const int status = runProgram(args, error);
    if (status != 0) {
        // A negative status keeps whatever message runProgram left in error.
        if (status > 0 && error) *error = "espeak-ng exited with status " + std::to_string(status);
        return false;
    }
    std::vector<int16_t> pcm;
    int rate = 0;
    if (!readWavFile(wav.path, &pcm, &rate) || pcm.empty()) {
        if (error) *error = "espeak-ng wrote no speech";
        return false;
    }
    // Trim the silence the voice leaves before and after the words.
    size_t first = 0, last = pcm.size();
    while (first < last && std::abs(pcm[first]) < 200) ++first;
    while (last > first && std::abs(pcm[last - 1]) < 200) --last;
    if (first == last) {
        if (error) *error = "espeak-ng wrote only silence";
        return false;
    }
    // Linear resampling to the output rate.
    const double step = double(rate) / double(sampleRate);
    // A step of 0.5 (22050 to 44100) turns 1000 kept samples into 2000.
    const size_t count = size_t(double(last - first) / step);
    samples->assign(count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double at = double(first) + double(i) * step;
        const size_t k = size_t(at);
        const double t = at - double(k);
        const double a = pcm[k] / 32768.0;
        // The last kept sample has no right neighbour inside the trimmed range, so it is held.
        const double b = k + 1 < last ? pcm[k + 1] / 32768.0 : a;
        (*samples)[i] = a + (b - a) * t;
    }
    return true;
}

}  // namespace host
