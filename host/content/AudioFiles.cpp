/*
 * Writes and reads 16-bit PCM WAV files, names and removes temporary files, and runs outside
 * programs to their end. The WAV writer and reader share the little-endian helpers, so neither
 * depends on the host's byte order. Failures come back as false or -1 and not as exceptions of
 * their own, and the reader touches its outputs only once it has found usable samples.
 */
#include "host/content/AudioFiles.h"

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

extern char** environ;

namespace host {
namespace {

// Lets a unique_ptr close the file on every early return. unique_ptr does not call it for a null
// pointer, so a failed fopen is fine.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Appends the low `bytes` bytes of v, lowest first: 0x1234 with 2 bytes gives 0x34, 0x12.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}

// The reverse of putLe. It does no bounds check, so the caller must know that at + bytes lies
// within `in`.
uint32_t getLe(const std::vector<uint8_t>& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(in[at + size_t(i)]) << (8 * i);
    return v;
}

}  // namespace

TempFile::~TempFile() {
    // The result is ignored, so a file that was never made or has already been renamed away does
    // no harm. An empty path means there is nothing to remove.
    if (!path.empty()) std::remove(path.c_str());
}

// The slash stays with the folder part, so the result is in the same folder: "a/b.wav" with ".tmp"
// gives "a/.b.wav.tmp", and a bare "b.wav" gives ".b.wav.tmp".
std::string hiddenSibling(const std::string& path, const std::string& suffix) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + name + suffix;
}

// Written byte by byte so the host's byte order does not matter.
bool writeWavFile(const std::vector<int16_t>& pcm, int sampleRate, const std::string& path) {
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    for (char ch : std::string("RIFF")) bytes.push_back(uint8_t(ch));
    // The RIFF size leaves out its own 8-byte header, hence 36 and not 44. Three samples are 6
    // data bytes, so this field holds 42 and the file is 50 bytes long.
    putLe(bytes, 36 + dataBytes, 4);
    for (char ch : std::string("WAVEfmt ")) bytes.push_back(uint8_t(ch));
    putLe(bytes, 16, 4);                        // fmt chunk size
    putLe(bytes, 1, 2);                         // PCM
    putLe(bytes, 1, 2);                         // mono
    putLe(bytes, uint32_t(sampleRate), 4);
    putLe(bytes, uint32_t(sampleRate) * 2, 4);  // bytes a second
    putLe(bytes, 2, 2);                         // block align
    putLe(bytes, 16, 2);                        // bits a sample
    for (char ch : std::string("data")) bytes.push_back(uint8_t(ch));
    putLe(bytes, dataBytes, 4);
    bytes.resize(44 + size_t(dataBytes));
    uint8_t* out = bytes.data() + 44;
    for (const int16_t v : pcm) {
        *out++ = uint8_t(uint16_t(v) & 0xFF);
        *out++ = uint8_t(uint16_t(v) >> 8);
    }

    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    // Closing flushes the buffered bytes and can fail on a full disk, so its result counts.
    // release() gives up ownership first, or the deleter would close the file a second time.
    return std::fclose(f.release()) == 0;
}

bool readWavFile(const std::string& path, std::vector<int16_t>* pcm, int* sampleRate) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, bits = 0, rate = 0;
    size_t at = 12;
    // Walks the chunks by their sizes, skipping unknown ones. The condition guarantees a whole
    // 8-byte chunk header, which also keeps b.size() - body from wrapping below zero.
    while (at + 8 <= b.size()) {
        const uint32_t size = getLe(b, at + 4, 4);
        const size_t body = at + 8;
        // A streaming writer may leave the size of the last chunk unset (0 or too big).
        const size_t end = size == 0 || size > b.size() - body ? b.size() : body + size;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && end - body >= 16) {
            channels = int(getLe(b, body + 2, 2));
            rate = int(getLe(b, body + 4, 4));
            bits = int(getLe(b, body + 14, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The format must be known before the samples, so a data chunk ahead of a valid fmt
            // chunk is refused: channels is then still 0.
            if (channels < 1 || bits != 16 || rate <= 0) return false;
            const size_t frame = size_t(channels) * 2;
            pcm->clear();
            // Steps over whole frames but reads only the first two bytes of each, which is the
            // first channel. In stereo a frame is 4 bytes, and an incomplete frame at the end is
            // dropped.
            for (size_t p = body; p + frame <= end; p += frame) pcm->push_back(int16_t(uint16_t(getLe(b, p, 2))));
            *sampleRate = rate;
            return true;
        }
        // For example, a 5-byte chunk with its body at 20 ends at 25, and the next header is at
        // 26.
        at = end + (end - body) % 2;  // chunks are padded to an even length
    }
    return false;
}

int runProgram(const std::vector<std::string>& args, std::string* error) {
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which outlive the call. `args` must hold at
    // least the program's name, since args[0] is used below, and the list must end in a null
    // pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    // With stdin on /dev/null the child cannot sit waiting for input from the terminal. Its stderr
    // is not redirected, so its own messages stay visible.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        if (error) *error = "cannot start " + args[0] + ": " + std::strerror(rc);
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again. Leaving
    // then would lose the exit status and leave the child unreaped.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            if (error) *error = "waiting for " + args[0] + " failed";
            return -1;
        }
    }
    // A child killed by a signal has no exit status, so it is reported as -1.
    if (!WIFEXITED(status)) {
        if (error) *error = args[0] + " did not exit normally";
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace host
