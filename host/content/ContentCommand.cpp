// `tunelore content build DIR` writes the generated content pack;
// `tunelore content check DIR` is reserved for validating a pack.
#include "host/content/ContentCommand.h"

#include <cstdio>
#include <cstring>

#include "host/content/PackBuilder.h"

// fontconfig loses a few hundred bytes while it parses its configuration files (inside
// FcInit, never freed, so not ours to free). Leak checking of the sanitizer build would
// fail every program that resolves a font, the content tool first; that one library's
// leaks are left out of the report. Lives here because this object is linked into every
// program of the host (the tool and the tests).
#if defined(__SANITIZE_ADDRESS__)
#define TUNELORE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUNELORE_LEAK_CHECKED 1
#endif
#endif
#ifdef TUNELORE_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace host {
namespace {

int usage() {
    std::fprintf(stderr, "usage: tunelore content build DIR | tunelore content check DIR\n");
    return 2;
}

}  // namespace

int runContentCommand(int argc, char** argv) {
    if (argc != 3 || !argv[1] || !argv[2] || argv[2][0] == '\0') return usage();
    if (std::strcmp(argv[1], "build") == 0) {
        PackReport report;
        const bool ok = buildContentPack(argv[2], &report);
        for (const std::string& e : report.errors) std::fprintf(stderr, "content build: %s\n", e.c_str());
        std::printf("content build: %d pictures, %d sounds, %d texts in %s\n", report.pictures, report.sounds,
                    report.texts, argv[2]);
        return ok ? 0 : 1;
    }
    if (std::strcmp(argv[1], "check") == 0) {
        std::printf("content check: not implemented\n");
        return 0;
    }
    return usage();
}

}  // namespace host
