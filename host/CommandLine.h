#pragma once
// The program's options:
//   tunelore --headless [--assets DIR] [--data DIR] [--size WxH] [--kv KEY=VALUE]...
//            [--script FILE] [--shots DIR]
//   tunelore content build DIR | content check DIR
//   tunelore --help
#include <string>

#include "host/HeadlessRunner.h"

namespace host {

struct CommandLine {
    bool help = false;
    bool headless = false;
    RunnerOptions runner;
    std::string error;  // set when the options are malformed
};

CommandLine parseCommandLine(int argc, char** argv);
extern const char* const kUsage;

}  // namespace host
