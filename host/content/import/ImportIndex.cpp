/*
 * Turns an import's record into lines of tab-separated text and back. Writing escapes each text
 * field, so that tabs and line ends in the file are separators and nothing else; reading splits a
 * line at its tabs first and unescapes the pieces afterwards. The first line must equal the header
 * exactly, or the whole text counts as an empty index.
 */
#include "host/content/import/ImportIndex.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace host {

const char* const kIndexFile = ".import";

namespace {

const char* const kHeader = "tunelore import index 1";

// Fields are separated by tabs; a byte that would break a field (tab, line ends, '%',
// other control bytes) is written as %XX. Paths may hold any byte but '/' and NUL.
std::string escape(const std::string& s) {
    // Bytes from 0x80 up stay as they are, so UTF-8 text remains readable. The percent sign itself
    // becomes %25, which keeps the escape reversible.
    std::string out;
    for (const char ch : s) {
        const uint8_t b = uint8_t(ch);
        if (b < 0x20 || b == '%' || b == 0x7F) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", b);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two characters after it is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t tab = line.find('\t', at);
        // Unescaping comes after the cut: an escaped tab (%09) inside a field must not split it.
        // An empty line still gives one empty field, so f[0] exists for every line.
        out.push_back(unescape(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at)));
        if (tab == std::string::npos) return out;
        at = tab + 1;
    }
}

}  // namespace

ImportIndex readImportIndex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty text, which fails the header test.
    return parseImportIndex(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

ImportIndex parseImportIndex(const std::string& text) {
    ImportIndex index;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return index;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line);
        // The field count must match what writeImportIndex puts out; a new field means changing
        // both, and the header too if old files are to be refused. A number that does not parse
        // becomes 0.
        if (f[0] == "file" && f.size() == 12) {
            IndexedFile e;
            e.stamp.size = std::strtoull(f[2].c_str(), nullptr, 10);
            e.stamp.mtimeNs = std::strtoll(f[3].c_str(), nullptr, 10);
            e.usable = f[4] == "1";
            e.error = f[5];
            e.seconds = std::strtod(f[6].c_str(), nullptr);
            e.tagsRead = f[7] == "1";
            e.title = f[8];
            e.artist = f[9];
            e.album = f[10];
            e.year = std::atoi(f[11].c_str());
            index.files[f[1]] = e;
        } else if (f[0] == "clip" && f.size() == 3 && !f[2].empty() && f[2].find('/') == std::string::npos &&
                   f[2] != "." && f[2] != "..") {
            // A clip is a file of the pack itself, never a path elsewhere.
            index.clips[f[1]] = f[2];
        }
    }
    return index;
}

bool writeImportIndex(const ImportIndex& index, const std::string& path) {
    std::ostringstream out;
    out << kHeader << '\n';
    char seconds[32];
    for (const auto& [p, e] : index.files) {
        // Lengths are kept to the millisecond: 3.14159 comes back as 3.142.
        std::snprintf(seconds, sizeof seconds, "%.3f", e.seconds);
        out << "file\t" << escape(p) << '\t' << e.stamp.size << '\t' << e.stamp.mtimeNs << '\t' << (e.usable ? 1 : 0)
            << '\t' << escape(e.error) << '\t' << seconds << '\t' << (e.tagsRead ? 1 : 0) << '\t' << escape(e.title)
            << '\t' << escape(e.artist) << '\t' << escape(e.album) << '\t' << e.year << '\n';
    }
    for (const auto& [key, file] : index.clips) out << "clip\t" << escape(key) << '\t' << escape(file) << '\n';
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << out.str();
    // Closing flushes the buffer, so a full disk may show only here; the state is tested after it.
    f.close();
    return bool(f);
}

}  // namespace host
