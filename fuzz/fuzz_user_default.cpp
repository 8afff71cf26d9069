// Fuzz target: arbitrary bytes parsed as the key-value store file. What parses must
// survive writing and reading back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/UserDefaultFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::IntegerEntries entries;
    if (!engine::parseUserDefaultFile(reinterpret_cast<const char*>(data), size, entries)) return 0;
    const std::string written = engine::serializeUserDefaultFile(entries);
    engine::IntegerEntries again;
    if (!engine::parseUserDefaultFile(written.data(), written.size(), again) || again != entries) std::abort();
    return 0;
}
