/*
 * Resolves asset names to regular files, reads them whole, and replaces files by way of a
 * temporary one. Reads go through fullPathForFilename, which applies the name checks and walks the
 * search paths; strings and property lists are built on the same byte read. Writes of every kind
 * end in writeBytesToFile and take the full path as given, without the search paths. The mutex
 * guards only the creation and destruction of the instance, not its search paths or writable path.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/platform/Log.h"
#include "engine/platform/PropertyList.h"

namespace engine {

namespace {

std::mutex gInstanceMutex;
FileUtils* gInstance = nullptr;

// Owns a POSIX file descriptor.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting the result (a failed close can mean lost written data).
    bool close() {
        // The descriptor is forgotten before the result is known, so the destructor cannot close
        // the same number a second time.
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void reset() { if (fd_ >= 0) ::close(fd_); fd_ = -1; }

private:
    int fd_;
};

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// True when the relative name never climbs above the directory it is resolved in.
bool staysInside(const std::string& name) {
    // Depth counts the directories entered so far; empty and "." components leave it alone.
    // "a/../b" goes 1, 0, 1 and passes, while "a/../../b" goes 1, 0, -1 and is refused at once,
    // even though later components might climb back. The test is on the text alone and does not
    // look at symbolic links.
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const size_t len = end - start;
        if (len == 2 && name.compare(start, 2, "..") == 0) {
            if (--depth < 0) return false;
        } else if (len > 0 && !(len == 1 && name[start] == '.')) {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool makeDirectories(const std::string& dir) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash, so "/a/b" yields "/a" and then "/a/b". The
        // last round has pos at npos and takes the whole string.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST when a plain file has the name, so the end result is checked to be
    // a directory.
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const uint8_t* p, size_t len) {
    while (len > 0) {
        // write may accept only part of the data, so the loop advances by what was taken and goes
        // on. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

// Syncs the directory holding path, so a rename into it survives a power loss.
bool syncParentDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "f" gives ".", "/f" gives "/", and "/a/f" gives "/a".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return false;
    // Some file systems cannot sync a directory; the rename is then as durable as it gets.
    return ::fsync(fd.get()) == 0 || errno == EINVAL || errno == EROFS;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (!gInstance) gInstance = new FileUtils();
    return gInstance;
}

void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    delete gInstance;
    gInstance = nullptr;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    // Going through addSearchPath gives every entry its slash and drops duplicates, the first
    // occurrence keeping its place in the order.
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string p = withTrailingSlash(path);
    // Compared after the slash is added, so "res" and "res/" count as the same path.
    for (const auto& existing : searchPaths_)
        if (existing == p) return;
    searchPaths_.push_back(std::move(p));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    // A zero byte is refused because the system calls would see only the part of the name before
    // it.
    if (name.empty() || name.find('\0') != std::string::npos) return std::string();
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    if (!staysInside(name)) return std::string();
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& fullPath) const { return isRegularFile(fullPath); }

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withTrailingSlash(dir);
    if (!writablePath_.empty() && !makeDirectories(writablePath_))
        logError("FileUtils", "cannot create writable directory %s: %s", writablePath_.c_str(), std::strerror(errno));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& nameOrPath) const {
    std::vector<uint8_t> data;
    const std::string path = fullPathForFilename(nameOrPath);
    if (path.empty()) return data;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    // Checked again on the open descriptor, since the path may have come to name something else
    // after it was resolved.
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return data;
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[64 * 1024];
    for (;;) {  // read to the end rather than trusting the size: the file may change
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Drops what was read so far, so a caller never takes part of a file for the whole.
            return std::vector<uint8_t>();
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    std::vector<uint8_t> data = getDataFromFile(nameOrPath);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeBytesToFile(const void* data, size_t len, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/' || (len > 0 && !data)) return false;
    // The temporary file sits in the target's directory because rename cannot cross file systems.
    // mkstemp replaces the six X's in place with a unique ending, so tmp then holds the real name.
    std::string tmp = fullPath + ".tmp-XXXXXX";
    Fd fd(::mkstemp(&tmp[0]));
    if (!fd.valid()) return false;
    // mkstemp creates the file readable by its owner only, hence the fchmod. The sync must precede
    // the rename, or a power loss could leave the new name on incomplete data.
    bool ok = writeAll(fd.get(), static_cast<const uint8_t*>(data), len) && ::fchmod(fd.get(), 0644) == 0 &&
              ::fsync(fd.get()) == 0;
    // close() stands on the left so that it runs even when an earlier step failed.
    ok = fd.close() && ok;
    if (!ok || ::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return syncParentDirectory(fullPath);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& nameOrPath) const {
    std::vector<uint8_t> data = getDataFromFile(nameOrPath);
    return valueMapFromPlist(data.data(), data.size());
}

ValueMap FileUtils::getValueMapFromData(const uint8_t* data, size_t len) const {
    return valueMapFromPlist(data, len);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    std::string xml;
    // The map is converted in full first, so a failed conversion leaves the target untouched.
    return plistFromValueMap(map, PlistFormat::XML, xml) && writeStringToFile(xml, fullPath);
}

}  // namespace engine
