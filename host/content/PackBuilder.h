#pragma once
// PackBuilder: writes the generated content pack into a directory: every picture, sound,
// text-table entry and document of a manifest (the whole game's by default), drawn from
// the rows of ContentTables. Deterministic: the same rows give the same bytes.
// Incremental: a stamp file in the pack (kStampFile) keeps a digest of the row each file
// was made from and the file's size; a file whose row is unchanged and that is still
// there at that size is not made again. Pictures and sounds are made on worker threads; call from one thread at a time.
#include <string>
#include <vector>

#include "host/content/GameManifest.h"

namespace host {

extern const char* const kStampFile;

struct PackReport {
    int pictures = 0;  // files written or already up to date
    int sounds = 0;
    int texts = 0;     // entries of "strings.plist"
    int reused = 0;    // pictures and sounds that were up to date
    std::vector<std::string> errors;  // one line per file that failed, "name: reason"
};

// Creates `dir` (and its parents) when missing. True when every file was written.
[[nodiscard]] bool buildContentPack(const std::string& dir, PackReport* report,
                                    const Manifest& manifest = gameManifest());

}  // namespace host
