/*
 * Turns the argument list into a CommandLine that the caller acts on; nothing is opened or run
 * here. Arguments are read left to right, and an option with a value consumes the argument after
 * it. The first malformed option sets the error text and ends the parse, leaving the earlier
 * options filled in, so the caller must look at error before using the rest. The content commands
 * of the usage text are not among the options matched here.
 */
#include "host/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace host {

// The extern declaration in the header gives this constant external linkage; without it a
// namespace-scope const would be private to this source file. The text repeats option names,
// ranges and defaults by hand, so a change in parseCommandLine has to be made here as well.
const char* const kUsage =
    "usage:\n"
    "  tunelore [--headless] [--assets DIR] [--data DIR] [--size WxH] [--kv KEY=VALUE]...\n"
    "           [--script FILE] [--shots DIR] [--setting KEY=VALUE]... [--epoch SECONDS]\n"
    "      Plays the game in a window (mouse = touch, Escape or Backspace = back, F12 = a\n"
    "      picture of the window into the shots folder), or with --headless, or when no\n"
    "      display can be opened, runs it without one in exact 0.025 s frames. A window\n"
    "      session with --script runs the script in exact frames at their real pace, writes\n"
    "      screenshots of the window itself, and exits.\n"
    "      --assets DIR    the content pack (default: the pack the build generated)\n"
    "      --data DIR      the writable directory (default: a fresh temporary one)\n"
    "      --size WxH      window size in pixels (default 480x800; the window is resizable)\n"
    "      --kv KEY=VALUE  store an integer before launch (repeatable)\n"
    "      --script FILE   the touch script (default: a demo that shoots the loading scene and the menu)\n"
    "      --shots DIR     where 'shot NAME' writes NAME.png (default: ./shots)\n"
    "      --setting KEY=VALUE  a deployment setting, overriding the content pack's (repeatable)\n"
    "      --epoch SECONDS the calendar moment a headless or scripted run sees, in seconds\n"
    "                      since 1970 (default 2026-01-01 00:00 UTC); it seeds the random draws\n"
    "  tunelore --has-window        exits 0 when a window can be opened here, else 1\n"
    "  tunelore content build DIR   writes the content pack into DIR\n"
    "  tunelore content check DIR   checks a content pack\n"
    "\n"
    "Script commands, one a line (points in percent of the window, origin bottom left):\n"
    "  wait SECONDS              step whole frames covering SECONDS\n"
    "  frames N                  step N frames\n"
    "  tap X Y                   a touch that begins and ends one frame apart\n"
    "  drag X1 Y1 X2 Y2 SECONDS  a touch moved in a straight line\n"
    "  back                      the back key\n"
    "  shot NAME                 writes NAME.png into the shots folder   -> shot PATH\n"
    "  scene                     the running scene's class               -> scene MenuSence\n"
    "  kv KEY                    the stored integer                      -> kv KEY 3 | kv KEY absent\n"
    "  labels                    texts of the visible labels             -> label \"42%\"\n"
    "  sprites                   pictures of the visible sprites         -> sprite ball.png 3\n"
    "  audio                     audio calls since the last 'audio'      -> audio music-play F loop\n"
    "  nodes                     visible pictures and texts in drawing order, with tag, centre\n"
    "                            and size in percent -> node sprite F tag T at X Y size W H\n"
    "                                                   node label \"TEXT\" tag T at X Y size W H\n"
    "  urls                      web pages opened since the last 'urls'  -> url https://...\n"
    "  # ...                     a comment\n"
    "Answers handed to the Java side print as they happen   -> java isUserAgreeYszc true\n"
    "When the app ends the runner prints 'ended' and exits 0; a malformed script exits 2\n"
    "before anything runs.\n";

namespace {
// Accepts a whole decimal number within lo to hi and leaves out untouched on failure. The bounds
// must themselves fit an int, since the result is narrowed after the range check.
bool parseInt(const std::string& s, long lo, long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not reset it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The end check refuses trailing text: "12x" stops at the x. Text without digits, such as "-",
    // stops at its first character and is refused too.
    if (errno || *end != '\0' || v < lo || v > hi) return false;
    out = int(v);
    return true;
}
}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine cl;
    // The default goes in first so that --assets can replace it. The data directory stays empty
    // unless given, which makes GameHost::boot create a temporary one.
    cl.runner.host.assetsDir = TUNELORE_DEFAULT_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. The value is not inspected: in "--data --headless" the directory
        // becomes "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                cl.error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Flags do not end the parse, so an error in a later argument is still reported
            // alongside help.
            cl.help = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--has-window") {
            cl.hasWindow = true;
        } else if (arg == "--assets") {
            if (!value(cl.runner.host.assetsDir)) return cl;
        } else if (arg == "--data") {
            if (!value(cl.runner.host.dataDir)) return cl;
        } else if (arg == "--script") {
            if (!value(cl.runner.scriptFile)) return cl;
        } else if (arg == "--shots") {
            if (!value(cl.runner.shotsDir)) return cl;
        } else if (arg == "--size") {
            if (!value(v)) return cl;
            // For "480x800" the x is at index 3, giving 480 and 800. A second x, as in
            // "480x800x2", is left in the height part and refused by parseInt. Width and height
            // are stored only after both have passed.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), 16, 8192, w) ||
                !parseInt(v.substr(x + 1), 16, 8192, h)) {
                cl.error = "--size takes WxH, each 16 to 8192";
                return cl;
            }
            cl.runner.host.width = w;
            cl.runner.host.height = h;
        } else if (arg == "--kv") {
            if (!value(v)) return cl;
            const size_t eq = v.find('=');
            int n = 0;
            // The split is at the first equals sign, and an empty key is refused. "coins=5" stores
            // 5 under coins, while "a=b=3" fails because "b=3" is not a number.
            if (eq == std::string::npos || eq == 0 || !parseInt(v.substr(eq + 1), INT_MIN, INT_MAX, n)) {
                cl.error = "--kv takes KEY=INTEGER";
                return cl;
            }
            // Repeated keys are all kept in order; boot writes them one after another, so the last
            // one wins.
            cl.runner.host.presetKeys.emplace_back(v.substr(0, eq), n);
        } else if (arg == "--epoch") {
            if (!value(v)) return cl;
            int seconds = 0;
            if (!parseInt(v, 0, INT_MAX, seconds)) {
                cl.error = "--epoch takes whole seconds since 1970, 0 or more";
                return cl;
            }
            cl.runner.host.pinnedTime = std::time_t(seconds);
        } else if (arg == "--setting") {
            if (!value(v)) return cl;
            const size_t eq = v.find('=');
            // Unlike --kv, the value may be empty or contain further equals signs: "a=b=c" sets a
            // to "b=c".
            if (eq == std::string::npos || eq == 0) {
                cl.error = "--setting takes KEY=VALUE";
                return cl;
            }
            cl.settings[v.substr(0, eq)] = v.substr(eq + 1);
        } else {
            cl.error = "unknown option " + arg;
            return cl;
        }
    }
    return cl;
}

}  // namespace host
