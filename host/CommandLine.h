#pragma once
// The program's options:
//   tunelore [--headless] [--assets DIR] [--data DIR] [--size WxH] [--kv KEY=VALUE]...
//            [--script FILE] [--shots DIR] [--setting KEY=VALUE]... [--epoch SECONDS]
//   tunelore --has-window
//   tunelore content build DIR | content check DIR
//   tunelore --help
#include <map>
#include <string>

#include "host/HeadlessRunner.h"

namespace host {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool hasWindow = false;  // only ask whether a window can be opened
    RunnerOptions runner;
    // Deployment settings given on the command line (--setting KEY=VALUE), overriding the
    // content pack's settings file; a repeated key keeps its last value.
    std::map<std::string, std::string> settings;
    std::string error;  // set when the options are malformed
};

CommandLine parseCommandLine(int argc, char** argv);
extern const char* const kUsage;

}  // namespace host
