#pragma once
// The resident memory of this process in bytes (0 where /proc is not readable), for tests
// that check memory stays flat.
#include <unistd.h>

#include <cstdio>

namespace test {

inline long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace test
