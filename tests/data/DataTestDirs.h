#pragma once
// Test helpers for the record database and the text utilities: a scope that points FileUtils' writable path (or search paths) at it
// and puts the old settings back afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace datatest {

// The one temporary-folder helper of the tests.
using ::TempDir;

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
