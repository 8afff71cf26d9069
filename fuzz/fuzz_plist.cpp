// Fuzz target: arbitrary bytes read as a property list (XML or binary) into a ValueMap.
#include <cstddef>
#include <cstdint>

#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromData(data, size);
    // Touch every converted value so the conversions run under the sanitizers too.
    size_t total = 0;
    for (const auto& entry : map) total += entry.first.size() + entry.second.asString().size() + entry.second.asInt();
    (void)total;
    return 0;
}
