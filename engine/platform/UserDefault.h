#pragma once
// UserDefault: the app's persistent store of named 32-bit integers (progress, coins, the
// last chosen game). Main thread only.
//
// The store lives in FileUtils' writable path as "UserDefault.kv" (format in
// UserDefaultFormat.h). It is read on first use, so set the writable path before the
// first call; destroyInstance() drops it from memory and the next getInstance() reads the
// file again. Every set rewrites the whole file atomically and durably before returning.
//
// A file that cannot be read or parsed is reported once, moved aside to
// "UserDefault.kv.corrupt" (or ".corrupt.1", ".corrupt.2", ... so an earlier one is never
// replaced) and the store starts empty, so every read gives its default. If it cannot be
// moved aside, or no writable path is set, values are kept in memory only and the file
// is left untouched.
#include <string>

#include "engine/platform/UserDefaultFormat.h"

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    static void destroyInstance();

    int getIntegerForKey(const char* key, int defaultValue) const;  // null key: the default
    void setIntegerForKey(const char* key, int value);              // null key: ignored

    // The store file's full path ("" while no writable path is set).
    std::string getFilePath() const;

    static constexpr const char* kFileName = "UserDefault.kv";

private:
    UserDefault() = default;
    void ensureLoaded() const;
    bool moveAside() const;

    mutable bool loaded_ = false;
    mutable bool persistent_ = false;  // whether sets are written to path_
    mutable bool writeFailureReported_ = false;
    mutable std::string path_;
    mutable IntegerEntries values_;
};

}  // namespace engine
