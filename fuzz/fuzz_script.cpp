// Touch scripts are outside input to the headless runner: any bytes must parse to a script
// or to an error with a line number, never crash, and a parsed script stays within bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const host::ScriptParseResult r = host::parseScript(text);
    if (r.ok) {
        for (const host::ScriptCommand& c : r.commands) {
            if (c.kind == host::ScriptCommand::Kind::WAIT && !(c.numbers[0] <= host::kMaxScriptSeconds)) std::abort();
            if (c.kind == host::ScriptCommand::Kind::SHOT && c.word.find('/') != std::string::npos) std::abort();
        }
    } else if (r.errorLine <= 0 || !r.commands.empty()) {
        std::abort();
    }
    (void)host::quoteText(text);
    return 0;
}
