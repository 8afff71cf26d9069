// Fuzz target: arbitrary bytes as the service outbox's file. Whatever entries it keeps must
// be safe to send (a server path, a bounded body) and survive writing and reading back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/PropertyList.h"
#include "scenes/services/ServiceOutbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ServiceOutbox::Entry> entries;
    int nextId = 0;
    if (!ServiceOutbox::readFile(engine::valueMapFromPlist(data, size), entries, nextId)) return 0;
    if (entries.size() > ServiceOutbox::kMaxRequests) std::abort();
    for (const auto& e : entries) {
        if (e.path.empty() || e.path[0] != '/' || e.body.size() > ServiceOutbox::kMaxBodyBytes || e.id >= nextId)
            std::abort();
    }
    std::string written;
    if (!engine::plistFromValueMap(ServiceOutbox::fileContents(entries, nextId), engine::PlistFormat::XML, written))
        return 0;
    std::vector<ServiceOutbox::Entry> again;
    int nextAgain = 0;
    if (!ServiceOutbox::readFile(engine::valueMapFromPlist(reinterpret_cast<const uint8_t*>(written.data()),
                                                           written.size()),
                                 again, nextAgain) ||
        again.size() != entries.size() || nextAgain != nextId)
        std::abort();
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i].id != entries[i].id || again[i].path != entries[i].path || again[i].body != entries[i].body ||
            again[i].tries != entries[i].tries)
            std::abort();
    return 0;
}
