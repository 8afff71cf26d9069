/*
 * Spawns the opener, found through PATH, and leaves its exit to a detached thread. The result
 * tells only whether the start succeeded, not whether a page appeared.
 */
#include "host/window/DesktopOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/Log.h"

// POSIX leaves this declaration to the program; the opener inherits our environment through it.
extern char** environ;

namespace host {

namespace {
std::atomic<bool> gMissingSaid{false};
}  // namespace

bool openWithDesktopOpener(const std::string& url, const std::string& opener) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);  // it reads nothing of ours
    // Copies, because argv needs writable character pointers.
    std::string program = opener, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // The atomic exchange lets just one caller log, even with several threads.
        if (!gMissingSaid.exchange(true))
            engine::logError("host", "cannot open web pages: %s: %s", opener.c_str(), std::strerror(rc));
        return false;
    }
    // Captures only the pid, as the thread outlives this call. Without the wait, the finished
    // opener would stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace host
