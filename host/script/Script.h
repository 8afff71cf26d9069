#pragma once
// Script: the touch scripts of the headless runner, one command a line:
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 SECONDS | back | shot NAME |
//   scene | kv KEY | labels | sprites | nodes | audio | type TEXT | urls | # comment
// `type` takes the rest of the line after one space as UTF-8 text, "\n" in it standing
// for a line break and "\\" for a backslash; the text goes to the edit box that has the
// keyboard in the next frame.
// Points are in percent of the window, origin bottom left. A script is parsed whole before
// anything runs; a malformed line is reported with its line number.
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind { WAIT, FRAMES, TAP, DRAG, BACK, SHOT, SCENE, KV, LABELS, SPRITES, AUDIO, NODES, TYPE, URLS };
    Kind kind;
    int line = 0;
    std::vector<float> numbers;  // wait: seconds; frames: count; tap: x y; drag: x1 y1 x2 y2 seconds
    std::string word;            // shot: name; kv: key; type: the text
};

struct ScriptParseResult {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    int errorLine = 0;
    std::string error;
};

// Longest wait a script may ask for, and most frames, so that a script always ends.
constexpr float kMaxScriptSeconds = 3600;
constexpr int kMaxScriptFrames = 144000;

ScriptParseResult parseScript(const std::string& text);

// `"text"` with \" \\ and control characters escaped, as the runner prints texts.
std::string quoteText(const std::string& text);

}  // namespace host
