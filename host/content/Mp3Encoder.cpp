#include "host/content/Mp3Encoder.h"

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

extern char** environ;

namespace host {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Removes a temporary file when the encoding step leaves, however it leaves.
struct TempFile {
    std::string path;
    ~TempFile() {
        if (!path.empty()) std::remove(path.c_str());
    }
};

std::string siblingPath(const std::string& outPath, const char* suffix) {
    const size_t slash = outPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : outPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? outPath : outPath.substr(slash + 1);
    return dir + "." + name + suffix;
}

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}

// A 16-bit mono PCM WAV file, written byte by byte so the host's byte order does not matter.
bool writeWav(const std::vector<int16_t>& pcm, int sampleRate, const std::string& path) {
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    for (char ch : std::string("RIFF")) bytes.push_back(uint8_t(ch));
    putLe(bytes, 36 + dataBytes, 4);
    for (char ch : std::string("WAVEfmt ")) bytes.push_back(uint8_t(ch));
    putLe(bytes, 16, 4);                       // fmt chunk size
    putLe(bytes, 1, 2);                        // PCM
    putLe(bytes, 1, 2);                        // mono
    putLe(bytes, uint32_t(sampleRate), 4);
    putLe(bytes, uint32_t(sampleRate) * 2, 4);  // bytes a second
    putLe(bytes, 2, 2);                        // block align
    putLe(bytes, 16, 2);                       // bits a sample
    for (char ch : std::string("data")) bytes.push_back(uint8_t(ch));
    putLe(bytes, dataBytes, 4);
    for (int16_t v : pcm) putLe(bytes, uint16_t(v), 2);

    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    return std::fclose(f.release()) == 0;
}

// Runs the program with `args` (args[0] is looked up on PATH) and waits for it.
// Returns its exit status, or -1 when it could not be started or did not exit normally.
int runProgram(const std::vector<std::string>& args, std::string* error) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot start " + args[0] + ": " + std::strerror(rc);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            if (error) *error = "waiting for " + args[0] + " failed";
            return -1;
        }
    }
    if (!WIFEXITED(status)) {
        if (error) *error = args[0] + " did not exit normally";
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

bool encodeMp3(const std::vector<int16_t>& pcm, int sampleRate, const std::string& outPath, std::string* error) {
    if (pcm.empty() || sampleRate <= 0) {
        if (error) *error = "no samples";
        return false;
    }
    TempFile wav{siblingPath(outPath, ".wav")};
    TempFile part{siblingPath(outPath, ".part")};
    if (!writeWav(pcm, sampleRate, wav.path)) {
        if (error) *error = "cannot write " + wav.path;
        return false;
    }
    const std::vector<std::string> args = {
        "lame", "--quiet", "-m", "m", "-b", "96", "--cbr", "--noreplaygain", wav.path, part.path,
    };
    const int status = runProgram(args, error);
    if (status != 0) {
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
