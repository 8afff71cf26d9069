// tunelore: the desktop program. The content tools, or the game: in a window when a
// display can be opened, else (or with --headless) on the headless host.
#include <cstring>
#include <iostream>

#include "core/DeploymentSettings.h"
#include "host/CommandLine.h"
#include "host/HeadlessRunner.h"
#include "host/content/ContentCommand.h"
#include "host/window/WindowHost.h"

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
    if (cl.hasWindow) return host::canOpenWindow() ? 0 : 1;
    for (const auto& [key, value] : cl.settings) DeploymentSettings::setOverride(key, value);
    if (!cl.headless) {
        if (host::canOpenWindow()) {
            const int code = host::runWindow(cl.runner, std::cout, std::cerr);
            if (code >= 0) return code;
        }
        std::cerr << "tunelore: no display; running headless, screenshots in " << cl.runner.shotsDir << "/\n";
    }
    return host::runHeadless(cl.runner, std::cout, std::cerr);
}
