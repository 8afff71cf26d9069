// Outside text of the music import: tag values and file names (any bytes) become UTF-8
// fit for a label, and the import's index file (kept in the pack, so possibly damaged)
// reads as an index or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/content/import/ImportIndex.h"
#include "host/content/import/MusicText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool control = false;
    const std::string clean = host::cleanTagText(bytes, &control);
    if (!host::isUtf8(clean) || !host::isUtf8(host::toUtf8(bytes))) std::abort();
    if (!clean.empty() && (clean.front() == ' ' || clean.back() == ' ')) std::abort();
    for (const char ch : clean)
        if (uint8_t(ch) < 0x20) std::abort();
    if (!host::isUtf8(host::titleFromFileName(bytes))) std::abort();
    host::parseImportIndex("tunelore import index 1\n" + bytes);
    return 0;
}
