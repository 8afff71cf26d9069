#pragma once
// Property lists (XML or binary) <-> ValueMap, through libplist. Pure functions, any thread.
//
// Reading: the root must be a dictionary, else the result is the empty map. integer ->
// INTEGER (outside the int range: DOUBLE), real -> DOUBLE, bool -> BOOLEAN, string ->
// STRING, array -> VECTOR, dict -> MAP; date, data and uid entries are left out, and so is
// anything nested deeper than kMaxPlistDepth containers. Malformed input gives the empty map.
// libplist 2.2 keeps integers as 64-bit patterns, so an unsigned value above INT64_MAX
// reads as its negative two's-complement counterpart. A binary list with a NUL byte in
// any string is refused as a whole (empty map): libplist cannot hand such keys over.
//
// Writing: NONE values are left out; map keys are written in sorted order so the same map
// always gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace engine {

constexpr int kMaxPlistDepth = 64;

enum class PlistFormat { XML, BINARY };

ValueMap valueMapFromPlist(const uint8_t* data, size_t len);

// Serialises the map as a property list; false (and out untouched) when libplist fails.
[[nodiscard]] bool plistFromValueMap(const ValueMap& map, PlistFormat format, std::string& out);

}  // namespace engine
