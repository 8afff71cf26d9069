#include "host/content/ContentCommand.h"

#include <cstdio>

namespace host {

int runContentCommand(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "content: not built yet\n");
    return 0;
}

}  // namespace host
