#pragma once
// PackBuilder: writes the whole generated content pack (every row of the picture, sound
// and text tables) into a directory. Deterministic: the same tables give the same bytes.
// Pictures and sounds are made on a few worker threads; call from one thread at a time.
#include <string>
#include <vector>

namespace host {

struct PackReport {
    int pictures = 0;  // files written
    int sounds = 0;
    int texts = 0;
    std::vector<std::string> errors;  // one line per file that failed
};

// Creates `dir` (and its parents) when missing. True when every file was written.
[[nodiscard]] bool buildContentPack(const std::string& dir, PackReport* report);

}  // namespace host
