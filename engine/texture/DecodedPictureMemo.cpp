/*
 * Keeps decoded pixels in one process-wide map from path to picture, each with the size and
 * modification time its file had when stored. A lookup reads the file's current stamp and hits
 * only when both values match. One mutex guards the map and its byte count, while the on/off flag
 * is atomic so that callers can test it without the lock.
 */
#include "engine/texture/DecodedPictureMemo.h"

#include <sys/stat.h>

#include <atomic>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Stamp {
    // No real file has size -1, so an unfilled stamp matches none.
    int64_t size = -1;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp& o) const { return size == o.size && mtimeNs == o.mtimeNs; }
};

bool stampOf(const std::string& path, Stamp& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    stamp.size = int64_t(st.st_size);
    stamp.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

struct Entry {
    Stamp stamp;
    DecodedPictureMemo::Picture picture;
};

struct Memo {
    std::mutex mutex;
    std::atomic<bool> enabled{false};
    size_t maxBytes = 0;
    size_t bytes = 0;
    std::map<std::string, Entry> entries;
};

Memo& memo() {
    static Memo m;
    return m;
}

}  // namespace

void DecodedPictureMemo::setEnabled(bool enabled, size_t maxBytes) {
    Memo& m = memo();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.maxBytes = maxBytes;
    m.enabled = enabled;
    if (!enabled) {
        m.entries.clear();
        m.bytes = 0;
    }
}

bool DecodedPictureMemo::isEnabled() { return memo().enabled; }

bool DecodedPictureMemo::find(const std::string& fullPath, Picture& out) {
    Memo& m = memo();
    if (!m.enabled) return false;
    Stamp now;
    if (!stampOf(fullPath, now)) return false;
    // Locked only after the stat call, so slow file access does not hold up other threads.
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.entries.find(fullPath);
    if (it == m.entries.end() || !(it->second.stamp == now)) return false;
    out = it->second.picture;
    return true;
}

void DecodedPictureMemo::keep(const std::string& fullPath, const Picture& picture) {
    Memo& m = memo();
    if (!m.enabled) return;
    Stamp now;
    if (!stampOf(fullPath, now)) return;
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.entries.find(fullPath);
    if (it != m.entries.end()) {
        // The old entry leaves the count before the bound is tested: with a bound of 100, 80 held
        // and 30 of it replaced by 40, 50 + 40 fits.
        m.bytes -= it->second.picture.rgba.size();
        m.entries.erase(it);
    }
    if (m.bytes + picture.rgba.size() > m.maxBytes) return;
    m.bytes += picture.rgba.size();
    m.entries.emplace(fullPath, Entry{now, picture});
}

void DecodedPictureMemo::clear() {
    Memo& m = memo();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.entries.clear();
    m.bytes = 0;
}

}  // namespace engine
