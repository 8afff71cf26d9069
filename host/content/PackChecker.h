#pragma once
// PackChecker: tests a content pack against everything the game reads from it (the
// manifest): every picture is there and decodes as a PNG, every sound is there and is an
// MP3 or WAV clip with sound in it, "strings.plist" has "metadata"/"format" 1 and a
// "data" dictionary holding every key, per-level numbers (listening times, right
// answers) are integers in range, every tile, answer and name text fits the picture it
// is written on (TextBoxes, measured with the real font), and the documents have the entries the game reads.
// Reads the pack only. Call from one thread at a time.
#include <string>
#include <vector>

#include "host/content/GameManifest.h"

namespace host {

struct CheckReport {
    int pictures = 0;  // checked
    int sounds = 0;
    int keys = 0;
    int documents = 0;
    std::vector<std::string> problems;  // one line each, "name: what is wrong"
};

// True when the pack holds everything the manifest names, in good shape.
[[nodiscard]] bool checkContentPack(const std::string& dir, CheckReport* report,
                                    const Manifest& manifest = gameManifest());

}  // namespace host
