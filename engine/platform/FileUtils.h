#pragma once
// FileUtils: where assets are found and where the app may write, and whole-file reads and
// writes. One process-wide instance.
//
// Threads: set the search paths and the writable path on the main thread before any
// loader thread starts; after that every const operation may be called from any thread.
//
// Asset names are resolved against the search paths in order. A relative name whose ".."
// components would climb above the search path is never resolved, so a name from outside
// cannot reach files beside the assets. Absolute paths are taken as they are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // Each path is kept with a trailing '/' (an empty path stays empty and means the
    // current directory). addSearchPath appends, ignoring a path already present.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute name: itself if that file exists. Otherwise the first search path under
    // which the file exists, joined with the name. "" when not found or not allowed.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& fullPath) const;  // a regular file at that path

    // The directory for the app's own files, ending with '/'; "" until set. setWritablePath
    // creates the directory (and its parents) when missing.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& dir);

    // Whole contents of an asset name or a full path; empty on any failure.
    std::vector<uint8_t> getDataFromFile(const std::string& nameOrPath) const;
    std::string getStringFromFile(const std::string& nameOrPath) const;

    // Replaces the file at fullPath atomically and durably: a temporary file beside it is
    // written and synced, renamed over the target, and the directory synced. Readers see
    // the old or the new contents, never a mix. false when any step fails (the old file,
    // if any, is then left as it was).
    [[nodiscard]] bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    [[nodiscard]] bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    [[nodiscard]] bool writeBytesToFile(const void* data, size_t len, const std::string& fullPath) const;

    // A property list (XML or binary) read into a map; see PropertyList.h for the mapping.
    // The empty map when the file is missing, malformed or its root is not a dictionary.
    ValueMap getValueMapFromFile(const std::string& nameOrPath) const;
    ValueMap getValueMapFromData(const uint8_t* data, size_t len) const;
    // Writes the map as an XML property list, atomically as writeDataToFile does.
    [[nodiscard]] bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

private:
    FileUtils() = default;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
