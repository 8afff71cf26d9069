// tunelore: the desktop program. Dispatches to the content tools or the game host.
#include <cstdio>
#include <cstring>

#include "host/content/ContentCommand.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "content") == 0) return host::runContentCommand(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: tunelore --headless ... | tunelore content build|check DIR\n");
    return 2;
}
