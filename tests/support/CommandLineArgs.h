#pragma once
// The program's command line parsed from a list of words, as `tunelore WORDS...`.
#include <string>
#include <vector>

#include "host/CommandLine.h"

namespace test {

inline host::CommandLine parseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "tunelore");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return host::parseCommandLine(int(argv.size()), argv.data());
}

}  // namespace test
