#pragma once
// AudioFiles: the small file and process helpers of the sound generator: 16-bit mono PCM
// WAV files written and read, and outside programs (lame, espeak-ng) run from an argument
// vector without a shell. Any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes a 16-bit mono PCM WAV file. False when it cannot be written.
[[nodiscard]] bool writeWavFile(const std::vector<int16_t>& pcm, int sampleRate, const std::string& path);

// Reads a 16-bit PCM WAV file (the first channel when there are more). False when the
// file is missing or is not such a file.
[[nodiscard]] bool readWavFile(const std::string& path, std::vector<int16_t>* pcm, int* sampleRate);

// Runs the program with `args` (args[0] is looked up on PATH; stdin and stdout are
// /dev/null) and waits for it. Returns its exit status, or -1 (with `error` set) when it
// could not be started or did not exit normally.
int runProgram(const std::vector<std::string>& args, std::string* error);

// A path beside `path`, hidden, with `suffix`: "dir/.name<suffix>".
std::string hiddenSibling(const std::string& path, const std::string& suffix);

// Removes a temporary file when the step that made it leaves, however it leaves.
struct TempFile {
    std::string path;
    TempFile() = default;
    explicit TempFile(std::string p) : path(std::move(p)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();
};

}  // namespace host
