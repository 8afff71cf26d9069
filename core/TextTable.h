#pragma once
// TextTable: the texts and per-level numbers every scene shows, read by key from the
// engine's configuration dictionary, which "strings.plist" fills once at launch.
// A missing key reads as the empty text or 0. Main thread only.
#include <string>

class TextTable {
public:
    // Adds the "data" entries of the property list `fileName` (format 1 only) to the
    // dictionary; entries already there (the engine's own) keep their values. False when
    // the file was not loaded (missing, no "metadata", another format, no "data").
    static bool load(const std::string& fileName);

    static std::string text(const std::string& key);
    static int integer(const std::string& key);
};
