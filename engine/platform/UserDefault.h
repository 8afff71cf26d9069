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
//
// A write that fails (a full disk, a read-only folder) leaves the file as it was: the new
// value is kept in memory for the rest of the run, the failure is reported once (again
// only after a write has succeeded in between), and the game carries on.
//
// Opening the store also removes the temporary files an interrupted write leaves beside
// it ("UserDefault.kv.tmp-" and six letters or digits, regular files in the store's own
// folder only). One process uses a store folder at a time, so none of them is in use.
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

    // How sets reach the disk: FileUtils' atomic whole-file write unless replaced. A test
    // puts a failing writer here to play a full disk; null restores the default.
    using Writer = bool (*)(const std::string& bytes, const std::string& path);
    static void setWriter(Writer writer);

private:
    UserDefault() = default;
    void ensureLoaded() const;
    bool moveAside() const;
    void removeStaleTemporaries() const;

    mutable bool loaded_ = false;
    mutable bool persistent_ = false;  // whether sets are written to path_
    mutable bool writeFailureReported_ = false;
    mutable std::string path_;
    mutable IntegerEntries values_;
};

}  // namespace engine
