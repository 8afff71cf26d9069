#pragma once
// ImportIndex: what an import left in the pack so that the next one can reuse it
// (kIndexFile, a hidden text file): every music file it looked at, by path, size and
// modification time, with what was found in it (tags, length, or why it cannot be used),
// and every clip it made, by a key that says what it was made from, with its file name.
// A file whose path, size and modification time are unchanged is not opened again, and a
// clip whose key is unchanged is taken over, under whatever level name it now has.
// Plain values; any thread.
#include <cstdint>
#include <map>
#include <string>

namespace host {

extern const char* const kIndexFile;

struct FileStamp {
    uint64_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const FileStamp& o) const { return size == o.size && mtimeNs == o.mtimeNs; }
};

struct IndexedFile {
    FileStamp stamp;
    bool usable = false;
    std::string error;  // why not
    double seconds = 0;
    std::string title, artist, album;  // raw tag values
    int year = 0;
    bool tagsRead = false;
};

struct ImportIndex {
    std::map<std::string, IndexedFile> files;  // by path
    std::map<std::string, std::string> clips;  // key -> file name in the pack
};

// An empty index when the file is missing or not one of ours; lines it cannot read are
// left out (the file is the pack's and may have been damaged since).
ImportIndex readImportIndex(const std::string& path);
ImportIndex parseImportIndex(const std::string& text);
bool writeImportIndex(const ImportIndex& index, const std::string& path);

}  // namespace host
