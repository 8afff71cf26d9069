#pragma once
// MusicText: outside text made fit for the pack: tag values cleared of control
// characters, file names that are not UTF-8 read byte by byte, and the title a file
// without one gets from its name. Pure functions, any thread.
#include <string>

namespace host {

// True when `s` is well-formed UTF-8.
bool isUtf8(const std::string& s);

// `s` as UTF-8: well-formed sequences kept, every other byte read as Latin-1 (the most
// common older encoding of file names).
std::string toUtf8(const std::string& s);

// A tag value for the screen: control characters (C0, DEL, C1, line and paragraph
// separators) become spaces, runs of white space one space, the ends trimmed. Sets
// `hadControl` when there was any control character.
std::string cleanTagText(const std::string& s, bool* hadControl);

// The title of a file without one: its name less the folder and the extension, '_' as a
// space, in UTF-8.
std::string titleFromFileName(const std::string& path);

// A case-insensitive key for telling values apart ("The Band" and "the band" are one).
std::string foldKey(const std::string& s);

}  // namespace host
