// tunelore: the desktop program. The content tools, or the game on the headless host.
#include <cstring>
#include <iostream>

#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/content/ContentCommand.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "content") == 0) return host::runContentCommand(argc - 1, argv + 1);
    const host::CommandLine cl = host::parseCommandLine(argc, argv);
    if (cl.help) {
        std::cout << host::kUsage;
        return 0;
    }
    if (!cl.error.empty()) {
        std::cerr << "tunelore: " << cl.error << "\n" << host::kUsage;
        return 2;
    }
    if (!cl.headless) std::cerr << "tunelore: no window host in this build; running headless\n";
    return host::runHeadless(cl.runner, std::cout, std::cerr);
}
