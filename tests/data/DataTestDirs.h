#pragma once
// Test helpers for the record database and the text utilities: a fresh temporary
// directory, and a scope that points FileUtils' writable path (or search paths) at it
// and puts the old settings back afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace datatest {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tunelore-data-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending with '/'.
    std::string dir() const { return path_ + "/"; }
    std::string file(const std::string& name) const { return dir() + name; }

private:
    std::string path_;
};

// The writable path and search paths at dir for the lifetime of the scope.
class FileUtilsScope {
public:
    explicit FileUtilsScope(const std::string& dir)
        : oldWritable_(fu()->getWritablePath()), oldSearch_(fu()->getSearchPaths()) {
        fu()->setWritablePath(dir);
        fu()->setSearchPaths({dir});
    }
    ~FileUtilsScope() {
        fu()->setWritablePath(oldWritable_);
        fu()->setSearchPaths(oldSearch_);
    }
    FileUtilsScope(const FileUtilsScope&) = delete;
    FileUtilsScope& operator=(const FileUtilsScope&) = delete;

private:
    static engine::FileUtils* fu() { return engine::FileUtils::getInstance(); }
    std::string oldWritable_;
    std::vector<std::string> oldSearch_;
};

}  // namespace datatest
