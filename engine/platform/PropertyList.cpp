#include "engine/platform/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

struct CFree {
    void operator()(void* p) const { std::free(p); }
};

uint64_t readBigEndian(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// libplist 2.2 aborts (an assert) when asked for a dictionary key that holds a NUL byte,
// which a binary list can carry. So binary input is checked first: true when every
// string object in the offset table is free of NUL and lies inside the data. Anything
// this scan cannot follow is refused as well, since libplist reads the same structure.
bool binaryStringsAreSafe(const uint8_t* data, size_t len) {
    constexpr size_t kHeader = 8, kTrailer = 32;
    if (len < kHeader + kTrailer) return false;
    const uint8_t* trailer = data + len - kTrailer;
    const size_t offsetSize = trailer[6];
    const uint64_t count = readBigEndian(trailer + 8, 8);
    const uint64_t tableStart = readBigEndian(trailer + 24, 8);
    const size_t tableLimit = len - kTrailer;
    if (offsetSize < 1 || offsetSize > 8 || tableStart < kHeader || tableStart > tableLimit) return false;
    if (count > (tableLimit - tableStart) / offsetSize) return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = readBigEndian(data + tableStart + i * offsetSize, offsetSize);
        if (at < kHeader || at >= tableLimit) return false;
        const uint8_t marker = data[at];
        const int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;  // only ASCII and UTF-16 strings matter
        uint64_t units = marker & 0x0f;
        uint64_t pos = at + 1;
        if (units == 0x0f) {  // the length follows as an integer object
            if (pos >= tableLimit || (data[pos] >> 4) != 0x1) return false;
            const size_t width = size_t(1) << (data[pos] & 0x0f);
            if (width > 8 || pos + 1 + width > tableLimit) return false;
            units = readBigEndian(data + pos + 1, width);
            pos += 1 + width;
        }
        const uint64_t unitSize = kind == 0x6 ? 2 : 1;
        if (units > (tableLimit - pos) / unitSize) return false;
        for (uint64_t u = 0; u < units; ++u) {
            const uint8_t* unit = data + pos + u * unitSize;
            if (unit[0] == 0 && (unitSize == 1 || unit[1] == 0)) return false;
        }
    }
    return true;
}

// Converts one node; false when the node's type has no Value (date, data, uid, key) or
// when it lies too deep, so the caller leaves it out.
bool toValue(plist_t node, int depth, Value& out);

ValueMap dictToMap(plist_t dict, int depth) {
    ValueMap map;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    if (!it) return map;
    std::unique_ptr<void, CFree> iterOwner(it);
    for (;;) {
        // The key is not asked of the iterator: a binary list may carry a dictionary key
        // that is no string, and libplist asserts on reading it. Look at its type first.
        plist_t item = nullptr;
        plist_dict_next_item(dict, it, nullptr, &item);
        if (!item) break;
        plist_t keyNode = plist_dict_item_get_key(item);
        if (!keyNode || plist_get_node_type(keyNode) != PLIST_KEY) continue;
        char* rawKey = nullptr;
        plist_get_key_val(keyNode, &rawKey);
        std::unique_ptr<char, CFree> key(rawKey);
        Value v;
        if (key && toValue(item, depth + 1, v)) map[key.get()] = std::move(v);
    }
    return map;
}

ValueVector arrayToVector(plist_t array, int depth) {
    ValueVector vec;
    plist_array_iter it = nullptr;
    plist_array_new_iter(array, &it);
    if (!it) return vec;
    std::unique_ptr<void, CFree> iterOwner(it);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(array, it, &item);
        if (!item) break;
        Value v;
        if (toValue(item, depth + 1, v)) vec.push_back(std::move(v));
    }
    return vec;
}

bool toValue(plist_t node, int depth, Value& out) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = Value(b != 0);
            return true;
        }
        case PLIST_UINT: {
            uint64_t raw = 0;
            plist_get_uint_val(node, &raw);
            const auto v = static_cast<int64_t>(raw);
            if (v >= INT_MIN && v <= INT_MAX) out = Value(static_cast<int>(v));
            else out = Value(static_cast<double>(v));
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = Value(d);
            return true;
        }
        case PLIST_STRING: {
            uint64_t len = 0;
            const char* p = plist_get_string_ptr(node, &len);
            out = Value(p ? std::string(p, static_cast<size_t>(len)) : std::string());
            return true;
        }
        case PLIST_ARRAY:
            if (depth >= kMaxPlistDepth) return false;
            out = Value(arrayToVector(node, depth));
            return true;
        case PLIST_DICT:
            if (depth >= kMaxPlistDepth) return false;
            out = Value(dictToMap(node, depth));
            return true;
        default:
            return false;
    }
}

plist_t toNode(const Value& v);

plist_t mapToDict(const ValueMap& map) {
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& e : map) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    plist_t dict = plist_new_dict();
    for (const auto* e : entries)
        if (plist_t child = toNode(e->second)) plist_dict_set_item(dict, e->first.c_str(), child);
    return dict;
}

// Builds the libplist node of a value; nullptr for NONE.
plist_t toNode(const Value& v) {
    switch (v.getType()) {
        case Value::Type::INTEGER: return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(v.asInt())));
        case Value::Type::DOUBLE: return plist_new_real(v.asDouble());
        case Value::Type::BOOLEAN: return plist_new_bool(v.asBool() ? 1 : 0);
        case Value::Type::STRING: return plist_new_string(v.asString().c_str());
        case Value::Type::VECTOR: {
            plist_t array = plist_new_array();
            for (const Value& item : v.asValueVector())
                if (plist_t child = toNode(item)) plist_array_append_item(array, child);
            return array;
        }
        case Value::Type::MAP: return mapToDict(v.asValueMap());
        case Value::Type::NONE: break;
    }
    return nullptr;
}

}  // namespace

ValueMap valueMapFromPlist(const uint8_t* data, size_t len) {
    if (!data || len == 0 || len > UINT32_MAX) return ValueMap();
    const char* bytes = reinterpret_cast<const char*>(data);
    if (plist_is_binary(bytes, static_cast<uint32_t>(len)) && !binaryStringsAreSafe(data, len)) return ValueMap();
    plist_t raw = nullptr;
    plist_from_memory(bytes, static_cast<uint32_t>(len), &raw);
    PlistPtr root(raw);
    if (!root || plist_get_node_type(raw) != PLIST_DICT) return ValueMap();
    return dictToMap(raw, 0);
}

bool plistFromValueMap(const ValueMap& map, PlistFormat format, std::string& out) {
    PlistPtr root(mapToDict(map));
    if (!root) return false;
    char* bytes = nullptr;
    uint32_t len = 0;
    if (format == PlistFormat::XML) {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &len);
        if (!bytes) return false;
        out.assign(bytes, len);
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &len);
        if (!bytes) return false;
        out.assign(bytes, len);
        plist_to_bin_free(bytes);
    }
    return true;
}

}  // namespace engine
