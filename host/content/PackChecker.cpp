/*
 * Tests a pack directory against a manifest and gathers one line of text per problem, going on
 * after a failure so that one run lists them together. checkContentPack clears the report, settles
 * the directory as an absolute path ending in a slash, and hands the manifest's names to the check
 * for their kind, which is why the helpers can form a path as dir + name. The helpers share one
 * CheckReport: they raise its counters and append to its problems, and an empty list at the end is
 * the verdict. checkTextFit must follow checkKey, because it passes over absent or mistyped keys
 * in silence.
 */
#include "host/content/PackChecker.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/audio/ClipProbe.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "host/content/TextBoxes.h"

namespace host {
namespace {

using engine::Value;

// The error_code overload keeps a filesystem error from throwing; a failed query gives false, so
// an unreachable file is reported as missing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test has to come first: for a shorter s the unsigned subtraction would wrap round
    // and compare would throw out_of_range.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::NONE: return "nothing";
        case Value::Type::INTEGER: return "an integer";
        case Value::Type::DOUBLE: return "a real";
        case Value::Type::BOOLEAN: return "a boolean";
        case Value::Type::STRING: return "a text";
        case Value::Type::VECTOR: return "a list";
        case Value::Type::MAP: return "a dictionary";
    }
    // Reached by a value outside the enumerators; with no default case above, compilers can warn
    // when a new type is not handled.
    return "unknown";
}

void checkPicture(const std::string& dir, const std::string& name, CheckReport& r) {
    // Counted before the tests, so a missing picture still adds to the number checked.
    ++r.pictures;
    const std::string path = dir + name;
    if (!isFile(path)) {
        r.problems.push_back(name + ": missing");
        return;
    }
    engine::Image image;
    if (!image.initWithImageFile(path) || image.getWidth() <= 0 || image.getHeight() <= 0)
        r.problems.push_back(name + ": does not decode as a PNG picture");
}

void checkSound(const std::string& dir, const std::string& name, CheckReport& r) {
    ++r.sounds;
    const std::string path = dir + name;
    if (!isFile(path)) {
        r.problems.push_back(name + ": missing");
        return;
    }
    const engine::ClipInfo info = engine::probeClipFile(path);
    // The extension decides what is expected: a name without a lower-case ".wav" at its end must
    // hold an MP3. The format is compared before the length, so a clip gives one problem at most.
    const bool wav = endsWith(name, ".wav");
    const engine::ClipFormat expected = wav ? engine::ClipFormat::Wav : engine::ClipFormat::Mp3;
    if (info.format != expected) r.problems.push_back(name + (wav ? ": not a WAV clip" : ": not an MP3 clip"));
    else if (info.seconds <= 0) r.problems.push_back(name + ": holds no sound");
}

// A per-level number is an integer, or a text the game reads as one ("12").
bool asWholeNumber(const Value& v, int* out) {
    if (v.getType() == Value::Type::INTEGER) {
        *out = v.asInt();
        return true;
    }
    if (v.getType() == Value::Type::STRING) {
        const std::string s = v.asString();
        // Six digits at most keep the number at 999999 or below, well inside an int. The digit
        // loop then refuses signs, spaces and decimal points, so "-3" and "1.5" are not numbers
        // here.
        if (s.empty() || s.size() > 6) return false;
        for (char ch : s)
            if (ch < '0' || ch > '9') return false;
        *out = v.asInt();
        return true;
    }
    // Reals and booleans end here, with *out left as it was.
    return false;
}

void checkKey(const engine::ValueMap& data, const KeyRule& rule, CheckReport& r) {
    ++r.keys;
    const std::string where = std::string(kStringsFile) + ": key \"" + rule.key + "\"";
    const auto it = data.find(rule.key);
    if (it == data.end()) {
        r.problems.push_back(where + " is missing");
        return;
    }
    const Value& v = it->second;
    if (rule.kind == KeyKind::Text) {
        if (v.getType() != Value::Type::STRING)
            r.problems.push_back(where + " is " + typeName(v.getType()) + ", expected a text");
        return;
    }
    // The Seconds kind has its own limits; the other numeric kinds must lie from 1 to 4. A value
    // of 5 there passes asWholeNumber and is then reported as out of range.
    const int low = rule.kind == KeyKind::Seconds ? kMinSeconds : 1;
    const int high = rule.kind == KeyKind::Seconds ? kMaxSeconds : 4;
    int n = 0;
    // Fails for a wrong type and also for a text that is not all digits, so "3a" is reported as "a
    // text, expected an integer".
    if (!asWholeNumber(v, &n)) {
        r.problems.push_back(where + " is " + typeName(v.getType()) + ", expected an integer from " +
                             std::to_string(low) + " to " + std::to_string(high));
    } else if (n < low || n > high) {
        r.problems.push_back(where + " is " + std::to_string(n) + ", out of range " + std::to_string(low) + " to " +
                             std::to_string(high));
    }
}

// Every per-level text a quiz screen writes on a picture must fit it (TextBoxes).
void checkTextFit(const std::string& dir, const engine::ValueMap& data, const Manifest& manifest, CheckReport& r) {
    // Filled on first use, so pngSize runs once per picture however many keys write on it,
    // unreadable pictures included.
    std::map<std::string, std::pair<int, int>> sizes;  // picture -> its size; (0, 0) when unreadable
    for (const KeyRule& rule : manifest.keys) {
        if (rule.kind != KeyKind::Text) continue;
        const auto it = data.find(rule.key);
        if (it == data.end() || it->second.getType() != Value::Type::STRING) continue;  // reported above
        const std::string text = it->second.asString();
        for (const TextBox* box : textBoxesForKey(rule.key)) {
            int w = 0, h = 0;
            if (box->picture) {
                auto size = sizes.find(box->picture);
                if (size == sizes.end()) {
                    int pw = 0, ph = 0;
                    // Both sides are set to zero on failure, which is what the w == 0 test below
                    // recognises.
                    if (!pngSize(dir + box->picture, &pw, &ph)) pw = ph = 0;
                    size = sizes.emplace(box->picture, std::make_pair(pw, ph)).first;
                }
                w = size->second.first, h = size->second.second;
                if (w == 0) continue;  // the picture's own problem is reported with it
            }
            if (!textFits(*box, roomOf(*box, w, h), text)) {
                r.problems.push_back(std::string(kStringsFile) + ": key \"" + rule.key + "\" text \"" + text +
                                     "\" does not fit " + (box->picture ? box->picture : "its label box") +
                                     " at font size " + std::to_string(int(box->fontSize)));
                // The first box that is too small settles it: a key gives at most one line here,
                // even when its text is shown in several places.
                break;
            }
        }
    }
}

void checkStrings(const std::string& dir, const Manifest& manifest, CheckReport& r) {
    const std::string name = kStringsFile;
    if (!isFile(dir + name)) {
        r.problems.push_back(name + ": missing");
        // The keys count as checked although none could be looked up, so the total agrees with a
        // normal run; one problem stands for them all.
        r.keys += int(manifest.keys.size());
        return;
    }
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(dir + name);
    const auto meta = root.find("metadata");
    if (meta == root.end() || meta->second.getType() != Value::Type::MAP) {
        r.problems.push_back(name + ": no \"metadata\" dictionary");
    } else {
        const engine::ValueMap& m = meta->second.asValueMap();
        const auto format = m.find("format");
        // A fault in the metadata is noted but does not return, so the keys below are still
        // checked. The type is tested along with the value, so a text "1" does not pass as format
        // 1.
        if (format == m.end()) r.problems.push_back(name + ": \"metadata\" has no \"format\"");
        else if (format->second.getType() != Value::Type::INTEGER || format->second.asInt() != 1)
            r.problems.push_back(name + ": \"metadata\"/\"format\" is " + format->second.asString() +
                                 ", the game reads format 1 only");
    }
    const auto data = root.find("data");
    if (data == root.end() || data->second.getType() != Value::Type::MAP) {
        r.problems.push_back(name + ": no \"data\" dictionary");
        r.keys += int(manifest.keys.size());
        return;
    }
    for (const KeyRule& rule : manifest.keys) checkKey(data->second.asValueMap(), rule, r);
    checkTextFit(dir, data->second.asValueMap(), manifest, r);
}

void checkDocument(const std::string& dir, const std::string& name, CheckReport& r) {
    ++r.documents;
    if (!isFile(dir + name)) {
        r.problems.push_back(name + ": missing");
        return;
    }
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(dir + name);
    // Two documents have entries that are looked at; for any other name, being there is enough.
    if (name == kSettingsFile) {
        for (const char* key : {"feedbackServer", "policyHost"}) {
            const auto it = root.find(key);
            if (it == root.end() || it->second.getType() != Value::Type::STRING)
                r.problems.push_back(name + ": no text entry \"" + key + "\"");
        }
    } else if (name == "books.plist") {
        const auto it = root.find("dict");
        if (it == root.end() || it->second.getType() != Value::Type::MAP)
            r.problems.push_back(name + ": no \"dict\" dictionary");
    }
}

}  // namespace

bool checkContentPack(const std::string& dirIn, CheckReport* report, const Manifest& manifest) {
    CheckReport local;
    // The verdict is taken from the problem list, so a list is needed even when the caller passes
    // null.
    CheckReport& r = report ? *report : local;
    // Without this reset, problems from an earlier run in a reused report would make a good pack
    // fail.
    r = CheckReport();
    std::error_code ec;
    if (dirIn.empty() || !std::filesystem::is_directory(dirIn, ec)) {
        r.problems.push_back(dirIn + ": not a directory");
        return false;
    }
    // The property lists are read through FileUtils, which takes a path relative to the
    // working directory for a name inside its search paths: make the directory absolute.
    std::string dir = std::filesystem::absolute(dirIn, ec).string();
    // Falls back to the path as given, which was found to be non-empty above; back() on the next
    // line depends on that.
    if (ec) dir = dirIn;
    if (dir.back() != '/') dir += '/';
    for (const std::string& name : manifest.pictures) checkPicture(dir, name, r);
    for (const std::string& name : manifest.sounds) checkSound(dir, name, r);
    checkStrings(dir, manifest, r);
    for (const std::string& name : manifest.documents) checkDocument(dir, name, r);
    return r.problems.empty();
}

}  // namespace host
