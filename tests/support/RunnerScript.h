#pragma once
// Runner scripts in tests: run script lines on a booted host as the headless runner does,
// and read its `nodes` lines as a script author would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/HeadlessRunner.h"
#include "host/script/Script.h"

namespace test {

// Runs script lines on a booted host; the output lines. A malformed script or an error
// line fails the calling test.
inline std::vector<std::string> runScriptLines(host::GameHost& game, const std::string& script,
                                               const std::string& shots) {
    const host::ScriptParseResult parsed = host::parseScript(script);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    std::ostringstream out, err;
    host::runCommands(game, parsed.commands, shots, out, err);
    EXPECT_EQ(err.str(), "");
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "X Y" of the first `node` line that starts with `prefix`, or "".
inline std::string nodeCentre(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream words(line.substr(line.find(" at ") + 4));
        std::string x, y;
        words >> x >> y;
        return x + " " + y;
    }
    return "";
}

}  // namespace test
