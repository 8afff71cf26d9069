// `tunelore content build DIR` writes the generated content pack and then checks it;
// `tunelore content check DIR` checks a pack against everything the game reads.
// Each problem is printed with the file or key it concerns, then a summary line; the
// exit status is 0 when all is well, 1 when anything is missing or broken, 2 on misuse.
#include "host/content/ContentCommand.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "host/content/PackBuilder.h"
#include "host/content/PackChecker.h"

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

bool check(const char* dir) {
    CheckReport report;
    const bool ok = checkContentPack(dir, &report);
    for (const std::string& p : report.problems) std::fprintf(stderr, "content check: %s\n", p.c_str());
    const int checked = report.pictures + report.sounds + report.keys + report.documents;
    if (ok)
        std::printf("content check: %s is complete: %d pictures, %d sounds, %d keys, %d documents\n", dir,
                    report.pictures, report.sounds, report.keys, report.documents);
    else
        std::printf("content check: %zu problems in %s (%d names checked)\n", report.problems.size(), dir, checked);
    return ok;
}

}  // namespace

int runContentCommand(int argc, char** argv) {
    if (argc != 3 || !argv[1] || !argv[2] || argv[2][0] == '\0') return usage();
    if (std::strcmp(argv[1], "build") == 0) {
        const auto start = std::chrono::steady_clock::now();
        PackReport report;
        const bool built = buildContentPack(argv[2], &report);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const std::string& e : report.errors) std::fprintf(stderr, "content build: %s\n", e.c_str());
        std::printf("content build: %d pictures, %d sounds (%d up to date), %d texts in %s, %.1f s\n",
                    report.pictures, report.sounds, report.reused, report.texts, argv[2], seconds);
        const bool checked = check(argv[2]);
        return built && checked ? 0 : 1;
    }
    if (std::strcmp(argv[1], "check") == 0) return check(argv[2]) ? 0 : 1;
    return usage();
}

}  // namespace host
