// bench_import: `tunelore content import` on a music folder the bench makes itself (by
// default 50 songs of 3 minutes, MP3 at 160 kbit/s, tagged), timed whole: once on one
// core and once on every core, each into a fresh pack. Prints seconds a song a core, the
// share of the work spent decoding, and how much faster than real time the analysis runs
// on one core (clip windows, fades, loudness).
//   build/bin/bench_import [--songs N] [--seconds S] [--keep DIR]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/content/import/MusicImport.h"
#include "host/content/import/SongTags.h"
#include "host/content/import/SongWriter.h"
#include "tests/host/content/import/TestSongs.h"

namespace fs = std::filesystem;

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// User and system time summed over all threads of the process, so on several cores it grows faster
// than the wall clock. The microsecond parts may add up to over a second, which the conversion
// carries: 0.7 s + 0.6 s gives 1.3 s.
double processCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A song of verses and louder choruses, so the window choice has work to do.
std::vector<testsongs::Section> shape(double seconds, int i) {
    std::vector<testsongs::Section> s;
    // Sections last 15 s and the final one takes what is left: 50 s gives 15, 15, 15 and 5. A
    // section is loud when its index plus i divides by 3, so song 0 is loud in sections 0, 3, 6
    // and song 1 in 2, 5, 8.
    for (double t = 0; t < seconds; t += 15) s.push_back({std::min(15.0, seconds - t), (int(t / 15) + i) % 3 ? -14.0 : -6.0});
    return s;
}

struct Run {
    double wall = 0, cpu = 0;
    host::ImportReport report;
};

// Returns only after a successful import; a failed one prints its problems and ends the process,
// so callers need no check.
Run import(const std::string& music, const std::string& pack, int threads) {
    host::ImportOptions o;
    o.musicDir = music;
    o.packDir = pack;
    o.seed = 1;
    o.threads = threads;
    o.basePack = TUNELORE_TEST_ASSETS;
    // Whatever is written here goes to an unnamed temporary file that vanishes at fclose, keeping
    // it out of the bench's own output.
    o.out = std::tmpfile();
    Run r;
    // Both clocks are read right around the import, which leaves opening and closing the temporary
    // file out of the figures.
    const double t0 = now(), c0 = processCpu();
    const bool ok = host::importMusic(o, &r.report);
    r.wall = now() - t0;
    r.cpu = processCpu() - c0;
    std::fclose(o.out);
    if (!ok) {
        for (const std::string& p : r.report.problems) std::fprintf(stderr, "bench_import: %s\n", p.c_str());
        std::exit(1);
    }
    return r;
}

void print(const char* name, const Run& r, int songs, int threads) {
    const double work = r.report.decodeCpu + r.report.analysisCpu + r.report.encodeCpu;
    // CPU time per song is independent of the thread count: 100 s of CPU for 50 songs prints
    // 2.000. The clips per song are an integer division, rounded down. The 1e-9 floor avoids
    // dividing by zero when no analysis time was recorded.
    std::printf("%-9s %2d threads: %6.2f s wall, %6.2f s CPU = %.3f s a song a core; per song %.3f s "
                "(decoding %.3f s = %.0f %% of the whole, analysis %.3f s, encoding %.3f s for its %d level clips), "
                "the rest (scan, copying the generated pack, check) %.2f s; analysis %.0fx real time\n",
                name, threads, r.wall, r.cpu, r.cpu / songs, work / songs, r.report.decodeCpu / songs,
                100 * r.report.decodeCpu / r.cpu, r.report.analysisCpu / songs, r.report.encodeCpu / songs,
                r.report.clipsMade / songs, r.cpu - work, r.report.audioSeconds / std::max(1e-9, r.report.analysisCpu));
}

}  // namespace

int main(int argc, char** argv) {
    int songs = 50;
    double seconds = 180;
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails the i + 1 test and falls through to the
        // usage text.
        if (!std::strcmp(argv[i], "--songs") && i + 1 < argc) songs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) keep = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_import [--songs N] [--seconds S] [--keep DIR]\n");
            return 2;
        }
    }
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char tmpl[] = "/tmp/tunelore-bench-import-XXXXXX";
    const std::string root = keep.empty() ? std::string(::mkdtemp(tmpl)) : keep;
    const std::string music = root + "/music";
    fs::create_directories(music);

    const double t0 = now();
    std::vector<std::thread> pool;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int t = 0; t < cores; ++t)
        pool.emplace_back([&, t] {
            // Each thread takes every cores-th song, so with 8 cores thread 1 makes songs 1, 9,
            // 17. No file has two writers and no lock is needed.
            for (int i = t; i < songs; i += cores) {
                char name[64];
                std::snprintf(name, sizeof name, "/song%02d.mp3", i);
                const std::string path = music + name;
                // A song already there is taken as it is, so a repeated run with --keep skips its
                // synthesis.
                if (fs::exists(path)) continue;
                // Songs share artists and albums in cycles: song 13 gets Band 1, Album 6 and the
                // year 1983.
                host::SongTags tags{"Song " + std::to_string(i), "Band " + std::to_string(i % 12),
                                    "Album " + std::to_string(i % 7), 1970 + i};
                std::string error;
                if (!testsongs::writeTagged(testsongs::synthesize(shape(seconds, i), uint32_t(i + 1)), path, tags, &error))
                    std::fprintf(stderr, "bench_import: %s\n", error.c_str());
            }
        });
    // All songs must be complete on disk before the first import scans the folder.
    for (std::thread& t : pool) t.join();
    std::printf("bench_import: %d songs of %.0f s made in %.1f s (not timed below)\n", songs, seconds, now() - t0);

    std::error_code ec;
    // A kept directory may hold packs from an earlier run; removing them lets both imports start
    // equal.
    fs::remove_all(root + "/one", ec);
    fs::remove_all(root + "/all", ec);
    // The runs follow one another so that they don't compete for cores.
    const Run one = import(music, root + "/one", 1);
    const Run all = import(music, root + "/all", cores);
    print("one core", one, songs, 1);
    print("all cores", all, songs, cores);
    // The speed-up compares wall times: 40 s against 8 s prints 5.00x.
    std::printf("speed-up on %d cores: %.2fx; clips made: %d\n", cores, one.wall / all.wall, all.report.clipsMade);
    if (keep.empty()) fs::remove_all(root, ec);
    return 0;
}
