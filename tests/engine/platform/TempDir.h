#pragma once
// TempDir: a fresh directory under /tmp for one test, removed with everything in it when
// the object goes away.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/tunelore-test-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        path_ = made ? made : "";
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { if (!path_.empty()) removeTree(path_); }

    const std::string& path() const { return path_; }

    // Writes a file at a path relative to the directory, making its parent folders.
    void write(const std::string& rel, const std::string& bytes) const {
        for (size_t pos = rel.find('/'); pos != std::string::npos; pos = rel.find('/', pos + 1))
            ::mkdir((path_ + "/" + rel.substr(0, pos)).c_str(), 0755);
        std::ofstream(path_ + "/" + rel, std::ios::binary) << bytes;
    }

    // Names of the entries directly inside, sorted.
    std::vector<std::string> list() const {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(path_.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void removeTree(const std::string& path) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            if (DIR* d = ::opendir(path.c_str())) {
                while (dirent* e = ::readdir(d)) {
                    const std::string name = e->d_name;
                    if (name != "." && name != "..") removeTree(path + "/" + name);
                }
                ::closedir(d);
            }
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }

    std::string path_;
};
