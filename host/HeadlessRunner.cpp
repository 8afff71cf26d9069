/*
 * Runs a parsed touch script on a GameHost and prints what the script asks to see. The path is
 * loadScript, then boot, then runCommands, which carries out the commands in order and stops once
 * the app has ended. Commands that play (waits, touches, typing) step the host's frames, while
 * those that ask read the state the earlier ones left, so their order in the script matters.
 * Results go to `out` and complaints to `err`, which keeps the output comparable between runs.
 */
#include "host/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "host/script/NodeList.h"

namespace host {

// Goes through the same parser as a script from a file, so each command needs its own line end.
// Four frames of 0.025 seconds put the first shot 0.1 seconds after launch.
const char* const kDemoScript =
    "# The loading scene a few frames in, then the main menu.\n"
    "frames 4\n"
    "shot loading\n"
    "wait 2\n"
    "scene\n"
    "shot menu\n";

namespace {
// Fills `text` only on success, so the caller's text survives a file that cannot be opened. An
// empty file counts as read and gives an empty text.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}
}  // namespace

bool runCommands(GameHost& game, const std::vector<ScriptCommand>& commands, const std::string& shotsDir,
                 std::ostream& out, std::ostream& err) {
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        // Tested before each command, so nothing more is played or read after the app has ended.
        // The command that ended it still gets its Java calls printed below.
        if (game.hasEnded()) break;
        switch (c.kind) {
            case K::WAIT:
                game.wait(c.numbers[0]);
                break;
            case K::FRAMES:
                // A fraction is dropped: 4.9 would step 4 frames.
                game.stepFrames(int(c.numbers[0]));
                break;
            case K::TAP:
                game.tap(c.numbers[0], c.numbers[1]);
                break;
            case K::DRAG:
                game.drag(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4]);
                break;
            case K::BACK:
                game.back();
                break;
            case K::TYPE:
                game.typeText(c.word);
                // Typed text only waits in the input queue until a frame hands it over. Without
                // this step, a `labels` right after `type` would still list the old text.
                game.stepFrame();
                break;
            case K::SHOT: {
                std::error_code ec;
                // The error_code form does not throw. A folder that cannot be made shows up as a
                // failed save just below, reported with the script's line, and the script goes on.
                std::filesystem::create_directories(shotsDir, ec);
                const std::string path = (std::filesystem::path(shotsDir) / (c.word + ".png")).string();
                if (game.saveScreenshot(path))
                    out << "shot " << path << "\n";
                else
                    err << "line " << c.line << ": could not write " << path << "\n";
                break;
            }
            case K::SCENE:
                out << "scene " << game.runningSceneName() << "\n";
                break;
            case K::KV: {
                int value = 0;
                if (readStoredInteger(c.word, value))
                    out << "kv " << c.word << " " << value << "\n";
                else
                    out << "kv " << c.word << " absent\n";
                break;
            }
            case K::LABELS:
                for (const std::string& text : visibleLabelTexts(contentRoot(game.runningScene())))
                    out << "label " << quoteText(text) << "\n";
                break;
            case K::SPRITES:
                for (const auto& p : visibleSpritePictures(contentRoot(game.runningScene())))
                    out << "sprite " << p.first << " " << p.second << "\n";
                break;
            case K::NODES: {
                const engine::Size win = engine::Director::getInstance()->getWinSize();
                for (const ListedNode& n : visibleNodes(contentRoot(game.runningScene()), win.width, win.height))
                    out << formatNode(n) << "\n";
                break;
            }
            case K::AUDIO:
                for (const auto& call : engine::AudioEngine::getInstance()->takeCalls())
                    out << "audio " << call.toString() << "\n";
                break;
            case K::URLS:
                // Taking empties the host's list, so a second `urls` prints only pages opened
                // since the first.
                for (const std::string& url : game.takeOpenedUrls()) out << "url " << url << "\n";
                break;
        }
        // What the game handed to the Java side (on a host without a JVM), as it happened.
        for (const std::string& call : engine::RecordingJavaBridge::shared().takeCalls()) out << "java " << call << "\n";
    }
    if (game.hasEnded()) {
        out << "ended\n";
        return false;
    }
    return true;
}

// The demo text stands unless a file is named, so an empty file runs as an empty script and not as
// the demo. Parse errors read "file:line: fault", with "script" in place of the name for the demo.
bool loadScript(const std::string& file, ScriptParseResult& script, std::ostream& err) {
    std::string text = kDemoScript;
    if (!file.empty() && !readFile(file, text)) {
        err << "tunelore: cannot read script " << file << "\n";
        return false;
    }
    script = parseScript(text);
    if (!script.ok) {
        err << (file.empty() ? "script" : file) << ":" << script.errorLine << ": " << script.error << "\n";
        return false;
    }
    return true;
}

int runHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    ScriptParseResult script;
    // The script is parsed before the boot, so a malformed one returns 2 without starting the
    // game.
    if (!loadScript(options.scriptFile, script, err)) return 2;
    GameHost game;
    if (!game.boot(options.host)) {
        err << "tunelore: cannot start: no content pack at '" << options.host.assetsDir << "'\n";
        return 1;
    }
    // The result is not needed here, because an app that ended by itself also counts as a normal
    // run and gives 0.
    runCommands(game, script.commands, options.shotsDir, out, err);
    out.flush();
    game.shutdown();
    return 0;
}

}  // namespace host
