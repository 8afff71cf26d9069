/*
 * Keeps named integers in a map and rewrites the whole file from it after a set. Gets and sets
 * with a key first go through ensureLoaded(), which fixes the path, clears leftovers, parses the
 * file and decides in persistent_ whether later sets reach the disk. A set changes the map before
 * it calls gWriter, so memory is ahead of the file after a failed write. The instance pointer and
 * the writer are globals used without a lock.
 */
#include "engine/platform/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

const char kTag[] = "UserDefault";
// A store of a few dozen keys is a few kilobytes; anything this large is not ours.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

UserDefault* gInstance = nullptr;

bool writeWithFileUtils(const std::string& bytes, const std::string& path) {
    return FileUtils::getInstance()->writeStringToFile(bytes, path);
}
// Lives outside the instance, so a replaced writer stays in force across destroyInstance().
UserDefault::Writer gWriter = writeWithFileUtils;

// FileUtils writes "<file>.tmp-XXXXXX" (mkstemp's six letters and digits) beside the file.
constexpr char kTemporaryInfix[] = ".tmp-";
constexpr size_t kTemporaryRandomLength = 6;

// The length must match exactly: for "UserDefault.kv" that is 14 + 5 + 6 = 25 characters, so
// "UserDefault.kv.tmp-a1B2c3" matches and a name one character shorter or longer does not.
bool isTemporaryOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporaryRandomLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// MISSING is the ordinary first run and allows writing at once; FAILED means something is there
// that must be moved aside before a set may write.
enum class ReadResult { OK, MISSING, FAILED };

ReadResult readWholeFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::MISSING : ReadResult::FAILED;
    ReadResult result = ReadResult::FAILED;
    struct stat st;
    // Checked on the open descriptor, so type and size belong to the very file that is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize) {
        out.clear();
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) { result = ReadResult::OK; break; }
            out.append(buf, static_cast<size_t>(n));
            // The file may grow after fstat(), so the limit is applied again here; result is still
            // FAILED.
            if (out.size() > static_cast<size_t>(kMaxFileSize)) break;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!gInstance) gInstance = new UserDefault();
    return gInstance;
}

void UserDefault::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

void UserDefault::setWriter(Writer writer) { gWriter = writer ? writer : writeWithFileUtils; }

std::string UserDefault::getFilePath() const {
    // Once loaded the path is frozen: a later change of the writable path has no effect until
    // destroyInstance(). The file name is appended without a separator, so the writable path must
    // end in a slash.
    if (loaded_) return path_;
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    return dir.empty() ? std::string() : dir + kFileName;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    if (!key) return defaultValue;
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    if (!key) return;
    ensureLoaded();
    values_[key] = value;
    if (!persistent_) return;
    // Cleared so that the message below cannot show an error left by some earlier call.
    errno = 0;
    // The whole map is written, so a value whose own write failed still reaches the disk with the
    // next set that succeeds.
    if (gWriter(serializeUserDefaultFile(values_), path_)) {
        writeFailureReported_ = false;
    } else if (!writeFailureReported_) {
        writeFailureReported_ = true;
        logError(kTag, "cannot write %s: %s; the stored values stay as they were and new ones are kept for "
                 "this run only", path_.c_str(), errno ? std::strerror(errno) : "write failed");
    }
}

void UserDefault::ensureLoaded() const {
    if (loaded_) return;
    // Must come before loaded_ is set, since getFilePath() then returns path_ itself, which is
    // still empty.
    path_ = getFilePath();
    loaded_ = true;
    if (path_.empty()) {
        logError(kTag, "no writable path set; values are kept for this run only");
        return;
    }
    removeStaleTemporaries();
    std::string bytes;
    switch (readWholeFile(path_, bytes)) {
        case ReadResult::MISSING:
            persistent_ = true;
            return;
        case ReadResult::OK:
            if (parseUserDefaultFile(bytes.data(), bytes.size(), values_)) {
                persistent_ = true;
                return;
            }
            break;
        case ReadResult::FAILED: break;
    }
    values_.clear();
    // Writing is allowed only when the path was freed; otherwise the next set would replace the
    // damaged file that could not be kept.
    persistent_ = moveAside();
    if (persistent_)
        logError(kTag, "%s was unreadable or corrupt; moved aside, starting from defaults", path_.c_str());
    else
        logError(kTag, "%s is unreadable or corrupt and cannot be moved aside; it is left as it is and "
                 "values are kept for this run only", path_.c_str());
}

void UserDefault::removeStaleTemporaries() const {
    const size_t slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryOf(e->d_name, kFileName)) continue;
        const std::string path = dir + e->d_name;
        struct stat st;
        // lstat() does not follow links, so a symbolic link or folder with a matching name stays.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(d);
}

// Moves the store file to the first free "<path>.corrupt[.N]" name without replacing an
// earlier one. true when the store path is free afterwards; anything but a regular file
// at the store path is left where it is.
bool UserDefault::moveAside() const {
    struct stat own;
    if (::lstat(path_.c_str(), &own) != 0 || !S_ISREG(own.st_mode)) return false;  // only ever a file of ours
    for (int n = 0; n < 1000; ++n) {
        std::string target = path_ + ".corrupt";
        if (n > 0) target += "." + std::to_string(n);
        // link() fails when the target exists, so no earlier copy is ever replaced.
        if (::link(path_.c_str(), target.c_str()) == 0) {
            // For a moment the file has both names. If the old one cannot be removed, the new one
            // is dropped again, so the file is back where it was.
            if (::unlink(path_.c_str()) == 0) return true;
            ::unlink(target.c_str());
            return false;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: rename onto a name checked to be free.
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0) continue;
        // errno is now that of lstat(): ENOENT means the name is free, and any other error gives
        // up without renaming.
        return errno == ENOENT && ::rename(path_.c_str(), target.c_str()) == 0;
    }
    return false;
}

}  // namespace engine
