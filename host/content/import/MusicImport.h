#pragma once
// MusicImport: turns a folder of music into a content pack to play the four games with
// (`tunelore content import MUSIC_DIR PACK_DIR [--seed N]`).
//
// Every audio file under the music folder is read (tags with TagLib, sound with FFmpeg);
// the songs fill the levels of each game in an order drawn from the seed (ImportPlan),
// each level's clip is cut where the song is loudest for the listening time (ClipWindow),
// faded, set to one loudness and encoded (ClipMaker). The rest of the pack (pictures,
// effects, the levels beyond the library) is the generated pack: taken from PACK_DIR when
// it already holds one, else copied from `basePack`, else generated.
//
// The pack is assembled in a hidden folder beside PACK_DIR, checked, and then swapped
// into place in one rename; PACK_DIR is left as it was when anything fails. The music
// folder is only read. A second import reuses what did not change (see ImportIndex) and,
// when nothing changed, leaves PACK_DIR untouched.
//
// Bad input (an unreadable, damaged or protected file, a song too short, a name that is
// not UTF-8, a tag with control characters) gets one line through the progress reporter
// and never stops the import. Work runs on `threads` worker threads. Call from one thread.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/content/import/ImportPlan.h"

namespace host {

struct ImportOptions {
    std::string musicDir, packDir;
    uint64_t seed = 1;
    int threads = 0;          // 0: one a core
    std::string basePack;     // a generated pack to start from; "" or missing: generate
    std::FILE* out = stderr;  // progress and messages
    bool progressBar = false; // redraw a bar (a terminal) instead of plain lines
};

struct ImportReport {
    int files = 0;       // audio files found
    int songs = 0;       // distinct usable songs
    int skipped = 0;     // files that cannot be used
    int duplicates = 0;  // songs found twice
    int fromLibrary[kGameCount] = {};
    int clipsMade = 0, clipsReused = 0;
    int songsDecoded = 0;
    bool changed = false;          // PACK_DIR was replaced
    double audioSeconds = 0;       // length of the songs decoded
    double decodeCpu = 0, analysisCpu = 0, encodeCpu = 0;  // thread CPU seconds, summed
    std::vector<std::string> messages;  // the lines about bad input
    std::vector<std::string> problems;  // why the import failed (PACK_DIR untouched)
};

// True when PACK_DIR holds the checked pack (new, or unchanged because nothing changed).
[[nodiscard]] bool importMusic(const ImportOptions& options, ImportReport* report);

}  // namespace host
