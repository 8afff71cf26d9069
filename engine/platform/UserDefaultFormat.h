#pragma once
// The text format of the key-value store file, as pure functions (any thread):
//
//   tunelore-kv 1\n                 header and format version
//   <key>\t<value>\n                one line per entry, keys in byte order
//   end\n                           terminator: a file cut short is detected
//
// <value> is a decimal 32-bit signed integer ("-" and digits). A key may hold any byte but
// NUL; backslash, tab, newline and carriage return are written as \\ \t \n \r and the other
// control bytes as \xHH, so a key never contains a raw tab or newline.
#include <cstddef>
#include <map>
#include <string>

namespace engine {

using IntegerEntries = std::map<std::string, int>;

// Parses a whole file. false (out cleared) for anything but a well-formed file: wrong
// header or version, bad escape, a value that is not a 32-bit integer, a duplicate key,
// a missing terminator or bytes after it.
[[nodiscard]] bool parseUserDefaultFile(const char* data, size_t len, IntegerEntries& out);

std::string serializeUserDefaultFile(const IntegerEntries& entries);

}  // namespace engine
