#pragma once
// The headless runner: boots the game on a GameHost and runs a touch script against it,
// printing what the script asks to see, one line per item, each line starting with the
// command's word. Deterministic: the same script gives the same output and screenshots.
#include <iosfwd>
#include <string>

#include "host/GameHost.h"
#include "host/monkey/Monkey.h"
#include "host/script/Script.h"

namespace host {

struct RunnerOptions {
    HostOptions host;
    std::string scriptFile;  // "" = the demo script
    std::string shotsDir = "shots";
    MonkeyOptions monkey;  // events > 0: the monkey soak instead of a script
};

// What runs when no script is given: the loading scene, then the menu, a screenshot of each.
extern const char* const kDemoScript;

// Exit code: 0 (ran, or the app ended), 2 (bad script or options), 1 (could not boot).
int runHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err);

// Reads and parses the script `file` ("" = the demo script). On failure says why on `err`
// (the file, or the line and fault of a malformed script) and returns false.
bool loadScript(const std::string& file, ScriptParseResult& script, std::ostream& err);

// Runs parsed commands on a booted host. False when the app ended (after printing "ended").
bool runCommands(GameHost& game, const std::vector<ScriptCommand>& commands, const std::string& shotsDir,
                 std::ostream& out, std::ostream& err);

}  // namespace host
