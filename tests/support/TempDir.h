#pragma once
// TempDir: a fresh directory under the system's temporary folder for one test, removed
// with everything in it when the object goes away. The one helper every test uses for
// files of its own.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

class TempDir {
public:
    TempDir() {
        std::error_code ignored;
        std::string pattern = (std::filesystem::temp_directory_path(ignored) / "tunelore-test-XXXXXX").string();
        if (const char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    // The directory, without and with a closing '/'.
    const std::string& path() const { return path_; }
    std::string dir() const { return path_ + "/"; }
    // A path inside the directory.
    std::string file(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file at a path relative to the directory, making its parent folders.
    void write(const std::string& rel, const std::string& bytes) const {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(file(rel)).parent_path(), ignored);
        std::ofstream(file(rel), std::ios::binary) << bytes;
    }

    // Names of the entries directly inside, sorted.
    std::vector<std::string> list() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};
