/*
 * Parses a script into checked commands and quotes texts for printing. Each line is split into
 * words, matched against the grammar table, checked for its argument count, converted to numbers
 * and range-checked, in that order, since each step relies on the one before. `type` lines leave
 * this path early because their blanks matter. The first bad line ends the parse with its number
 * and no commands.
 */
#include "host/script/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace host {

namespace {

// The whole word must be a number: "5s" stops strtod early and is refused, as are "inf" and "nan".
// The second finite check catches values such as 1e39, which fit a double but not a float.
bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    const char* begin = word.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (errno != 0 || end != begin + word.size() || !std::isfinite(v)) return false;
    out = float(v);
    return std::isfinite(out);
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// A screenshot name stays inside the screenshot folder: letters, digits, _ - . only, not "." or "..".
bool isSafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name)
        if (!isNameChar(c)) return false;
    return true;
}

struct Grammar {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;    // how many numbers follow
    bool takesWord;  // one word follows
};

// `type` is absent because its argument is the rest of the line, not words. Names must match
// exactly, case included.
const Grammar kGrammar[] = {
    {"wait", ScriptCommand::Kind::WAIT, 1, false},   {"frames", ScriptCommand::Kind::FRAMES, 1, false},
    {"tap", ScriptCommand::Kind::TAP, 2, false},     {"drag", ScriptCommand::Kind::DRAG, 5, false},
    {"back", ScriptCommand::Kind::BACK, 0, false},   {"shot", ScriptCommand::Kind::SHOT, 0, true},
    {"scene", ScriptCommand::Kind::SCENE, 0, false}, {"kv", ScriptCommand::Kind::KV, 0, true},
    {"labels", ScriptCommand::Kind::LABELS, 0, false}, {"sprites", ScriptCommand::Kind::SPRITES, 0, false},
    {"audio", ScriptCommand::Kind::AUDIO, 0, false},
    {"nodes", ScriptCommand::Kind::NODES, 0, false},
    {"urls", ScriptCommand::Kind::URLS, 0, false},
};

// Returns "" when the values are acceptable, else the message for the script's author. It indexes
// the numbers without looking at their count, so the count must already match the grammar.
std::string checkRanges(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const auto& n = c.numbers;
    auto seconds = [](float s) { return s >= 0 && s <= kMaxScriptSeconds; };
    // 0 to 100 is the window itself; the limits allow one more window's size beyond either edge,
    // so a drag may start or end outside.
    auto percent = [](float p) { return p >= -100 && p <= 200; };
    switch (c.kind) {
        case K::WAIT:
            return seconds(n[0]) ? "" : "seconds out of range";
        case K::FRAMES:
            // A fraction such as 2.5 is refused. Whole numbers up to the limit are exact in a
            // float, so the comparison with floor is reliable.
            return (n[0] >= 0 && n[0] <= float(kMaxScriptFrames) && n[0] == std::floor(n[0])) ? ""
                                                                                             : "frame count out of range";
        case K::TAP:
            return (percent(n[0]) && percent(n[1])) ? "" : "point out of range";
        case K::DRAG:
            return (percent(n[0]) && percent(n[1]) && percent(n[2]) && percent(n[3]) && seconds(n[4]))
                       ? ""
                       : "drag out of range";
        case K::SHOT:
            return isSafeName(c.word) ? "" : "a screenshot name is letters, digits, _ - . only";
        default:
            return "";
    }
}

// The text of a `type` line: what follows "type" and one blank, with its escapes undone.
bool typedText(const std::string& line, std::string& text) {
    // Works on the raw line, as splitting into words would lose repeated blanks: "type   a" gives
    // two blanks and an "a". The caller has already seen that the first word is "type".
    const size_t start = line.find_first_not_of(" \t");
    size_t at = start + 4;  // after "type"
    if (at >= line.size()) return false;
    ++at;  // the blank that separates the word from the text
    text.clear();
    for (size_t i = at; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
            text += line[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += line[i];
        }
    }
    return !text.empty();
}

}  // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Clears the commands gathered so far, so a failed parse can't be run in part.
    auto fail = [&](const std::string& message) {
        result.ok = false;
        result.errorLine = lineNo;
        result.error = message;
        result.commands.clear();
        return result;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Files with CRLF endings leave a carriage return here, which `type` would otherwise take
        // as part of its text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // A # starts a comment only as the first character of the first word: "wait 1 # pause"
        // fails with too many arguments.
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "type") {
            ScriptCommand c;
            c.kind = ScriptCommand::Kind::TYPE;
            c.line = lineNo;
            if (!typedText(line, c.word)) return fail("'type' takes a text");
            result.commands.push_back(std::move(c));
            continue;
        }
        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (w[0] == candidate.word) g = &candidate;
        if (!g) return fail("unknown command '" + w[0] + "'");
        // Counts the command word too: 6 for drag, 2 for shot, 1 for back.
        const size_t expected = 1 + size_t(g->numbers) + (g->takesWord ? 1 : 0);
        if (w.size() != expected) return fail("'" + w[0] + "' takes " + std::to_string(expected - 1) + " argument(s)");
        ScriptCommand c;
        c.kind = g->kind;
        c.line = lineNo;
        for (int i = 0; i < g->numbers; ++i) {
            float v = 0;
            if (!parseNumber(w[size_t(i) + 1], v)) return fail("not a number: '" + w[size_t(i) + 1] + "'");
            c.numbers.push_back(v);
        }
        if (g->takesWord) c.word = w.back();
        const std::string rangeError = checkRanges(c);
        if (!rangeError.empty()) return fail(rangeError);
        result.commands.push_back(std::move(c));
    }
    result.ok = true;
    return result;
}

// Not the exact reverse of the escapes in `type`: quotes and control codes are escaped here as
// well, and `type` doesn't undo those.
std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // With a signed char, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters; unsigned, they are copied as they are.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            // A tab becomes \x09: four characters and the terminator fit the buffer.
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace host
