// `tunelore content build DIR` writes the generated content pack and then checks it;
// `tunelore content check DIR` checks a pack against everything the game reads;
// `tunelore content import MUSIC_DIR PACK_DIR [--seed N]` makes a pack of a music folder.
// Each problem is printed with the file or key it concerns, then a summary line; the
// exit status is 0 when all is well, 1 when anything is missing or broken, 2 on misuse.
#include "host/content/ContentCommand.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <unistd.h>

#include "core/GameCatalogue.h"
#include "host/content/PackBuilder.h"
#include "host/content/PackChecker.h"
#include "host/content/import/MusicImport.h"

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
    std::fprintf(stderr,
                 "usage: tunelore content build DIR | tunelore content check DIR |\n"
                 "       tunelore content import MUSIC_DIR PACK_DIR [--seed N]\n");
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

int import(int argc, char** argv) {
    ImportOptions options;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            if (++i == argc) return usage();
            char* end = nullptr;
            errno = 0;
            options.seed = std::strtoull(argv[i], &end, 10);
            if (errno != 0 || !end || *end != '\0' || argv[i][0] == '\0' || argv[i][0] == '-') {
                std::fprintf(stderr, "content import: --seed takes a whole number, not \"%s\"\n", argv[i]);
                return 2;
            }
        } else {
            paths.push_back(argv[i]);
        }
    }
    if (paths.size() != 2 || paths[0][0] == '\0' || paths[1][0] == '\0') return usage();
    options.musicDir = paths[0];
    options.packDir = paths[1];
    options.basePack = TUNELORE_DEFAULT_ASSETS;
    options.out = stderr;
    options.progressBar = isatty(STDERR_FILENO) != 0;
    const auto start = std::chrono::steady_clock::now();
    ImportReport report;
    const bool ok = importMusic(options, &report);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& p : report.problems) std::fprintf(stderr, "content import: %s\n", p.c_str());
    if (!ok) {
        std::printf("content import: failed; %s is left as it was\n", options.packDir.c_str());
        return 1;
    }
    std::printf("content import: %d songs from %d music files (%d skipped, %d found twice)\n", report.songs,
                report.files, report.skipped, report.duplicates);
    for (int g = 0; g < kGameCount; ++g)
        std::printf("content import: game %d: %d of %d levels from the library, the others generated\n",
                    kGameNumbers[g], report.fromLibrary[g], GameCatalogue::byNumber(kGameNumbers[g])->levels);
    std::printf("content import: %d clips made, %d reused; %s %s, %.1f s\n", report.clipsMade, report.clipsReused,
                options.packDir.c_str(), report.changed ? "written and checked" : "was up to date: nothing written",
                seconds);
    return 0;
}

}  // namespace

int runContentCommand(int argc, char** argv) {
    if (argc >= 2 && argv[1] && std::strcmp(argv[1], "import") == 0) return import(argc - 1, argv + 1);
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
