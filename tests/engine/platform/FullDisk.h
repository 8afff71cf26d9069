#pragma once
// FullDisk: makes the key-value store's writes fail the way a full disk does, in one of two
// ways a test can be run both with:
//   INJECTED  the store's writer is replaced by one that fails with ENOSPC (works anywhere);
//   TMPFS     the folder is a small tmpfs mounted for the test and filled to the last page
//             (needs root; available() is false where mounting is not allowed).
// fill() makes writes fail, release() lets them succeed again. The destructor releases and
// unmounts.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"

class FullDisk {
public:
    enum class Kind { INJECTED, TMPFS };

    // `dir` is made if missing; for TMPFS it becomes the mount point.
    FullDisk(Kind kind, const std::string& dir) : kind_(kind), dir_(dir) {
        ::mkdir(dir.c_str(), 0755);
        if (kind == Kind::TMPFS)
            mounted_ = ::mount("tunelore-full-disk", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        release();
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }

    bool available() const { return kind_ == Kind::INJECTED || mounted_; }

    void fill() {
        if (kind_ == Kind::INJECTED) {
            engine::UserDefault::setWriter([](const std::string&, const std::string&) {
                errno = ENOSPC;
                return false;
            });
            return;
        }
        // One file grown a page at a time until the tmpfs refuses more: any new file, the
        // store's temporary included, then finds no free page.
        static const std::vector<char> page(4096, 'x');
        filler_ = dir_ + "/filler";
        const int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        while (::write(fd, page.data(), page.size()) == ssize_t(page.size())) {}
        ::close(fd);
    }

    void release() {
        engine::UserDefault::setWriter(nullptr);
        if (!filler_.empty()) ::unlink(filler_.c_str());
        filler_.clear();
    }

    static const char* name(Kind kind) { return kind == Kind::INJECTED ? "Injected" : "Tmpfs"; }

private:
    Kind kind_;
    std::string dir_;
    bool mounted_ = false;
    std::string filler_;
};
