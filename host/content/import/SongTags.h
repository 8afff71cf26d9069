#pragma once
// SongTags: the title, artist, album and year of a music file, read with TagLib (ID3,
// Vorbis comments, MP4 atoms, RIFF INFO, ... whatever the file carries), and written the
// same way (the tests and the benchmark tag the music they make).
// Any thread; each call opens the file on its own.
#include <string>

namespace host {

struct SongTags {
    std::string title, artist, album;  // UTF-8, as stored (may hold control characters)
    int year = 0;                      // 0: none
};

// False when TagLib cannot read the file's tags (no tags at all is not a failure).
bool readSongTags(const std::string& path, SongTags* out);

// Replaces the file's tags (empty fields and year 0 are left out). False on failure.
bool writeSongTags(const std::string& path, const SongTags& tags);

}  // namespace host
