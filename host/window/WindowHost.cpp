/*
 * Runs the game in an SDL window: events become touches, keys and text queued on the director, and
 * frames come back through a renderer callback to be drawn scaled and centred. open() must succeed
 * before boot(), which sets the sound backend before the game starts and the callback after it;
 * shutdown() removes the callback before ending the game. The mode decides the pacing: interactive
 * frames follow real time, scripted ones are paced while drawing, and fast ones skip the deadline
 * wait. Event handling and the frame loop share the touch, background and clock state.
 */
#include "host/window/WindowHost.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "host/window/DesktopOpener.h"
#include "host/window/FrameFit.h"

using engine::Director;
using engine::KeyCode;
using engine::TouchPhase;

namespace host {

namespace {
constexpr const char* kTitle = "Tunelore";
constexpr Uint32 kBackgroundWaitMs = 100;  // how long a backgrounded loop sleeps between looks
constexpr int kMouseTouchId = 0;

// Escape stands in for a phone's back button, which SDL reports as AC_BACK.
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
}  // namespace

// A successful init isn't enough, since SDL's dummy and offscreen drivers start without any
// screen. SDL counts subsystem inits, so this probe's init and quit leave video that is already in
// use running.
bool canOpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
                      SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

WindowHost::WindowHost() = default;

// Takes things down in reverse order of creation: the game first, then renderer_, which was built
// on sdlRenderer_, then the SDL objects. Each is released only if open() got far enough to make
// it.
WindowHost::~WindowHost() {
    shutdown();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// When a step fails, what was made before it stays in the members for the destructor to release.
bool WindowHost::open(const HostOptions& options, std::ostream& err) {
    if (window_) return true;
    // The first click on a window that is not focused is a touch too, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err << "tunelore: no display: " << SDL_GetError() << "\n";
        return false;
    }
    videoUp_ = true;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        err << "tunelore: cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    // No vsync: the frame clock paces the loop, at the game's own rate.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated driver the software one is tried, with render targets asked for just
    // the same.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) {
        err << "tunelore: cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(sdlRenderer_);
    frameW_ = options.width;
    frameH_ = options.height;
    // SDL sends SDL_TEXTINPUT only while text input is on, and typed characters reach the game
    // through that event alone.
    SDL_StartTextInput();
    return true;
}

// Empty before open(), or when SDL can't name the renderer.
std::string WindowHost::rendererName() const {
    SDL_RendererInfo info;
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

// The options come by value, so the interactive overrides below don't reach the caller's copy.
// False when there is no renderer yet or the game doesn't boot.
bool WindowHost::boot(HostOptions options, Mode mode, std::ostream& err) {
    if (!renderer_) return false;
    mode_ = mode;
    if (mode == Mode::INTERACTIVE) {
        options.texturesPerFrame = 0;  // the frame loop never waits for a decode
        options.pinnedTime = -1;       // the real calendar: fresh fireworks every start
        options.waitForHttp = false;   // nor for a server's answer
    }
    // The frame keeps this size until the next boot; resizing the window only changes the fit
    // computed from it.
    frameW_ = options.width;
    frameH_ = options.height;

    // The sound device goes in before launch, so music the first scene starts reaches it.
    std::string why;
    std::unique_ptr<engine::SdlAudioBackend> sound = engine::SdlAudioBackend::open(why);
    // Noted now, because the move below empties the pointer.
    soundDevice_ = sound != nullptr;
    if (sound)
        engine::AudioEngine::getInstance()->setBackend(std::move(sound));
    else
        err << "tunelore: no sound device (" << why << "); playing silently\n";

    // Web pages go to the desktop's browser, except in tests (FAST), which only record them.
    if (mode == Mode::FAST)
        game_.setBrowser(nullptr);
    else
        game_.setBrowser([](const std::string& url) { return openWithDesktopOpener(url); });

    if (!game_.boot(options)) {
        // The audio engine may already hold the backend set above, so a failed boot drops the
        // engine with it.
        engine::AudioEngine::destroyInstance();
        soundDevice_ = false;
        return false;
    }
    Director* director = Director::getInstance();
    // The callback captures this host, so it must be taken out before the host goes away;
    // shutdown() does that.
    director->setFrameRenderer([this](const engine::RenderQueue& queue) { drawFrame(queue); });
    // A new clock has no previous frame, so time spent booting doesn't count and the first dt is
    // one interval.
    clock_ = FrameClock(director->getAnimationInterval());
    background_ = false;
    mouseDown_ = false;
    return true;
}

// The callback goes first, so nothing is drawn through this host while the game comes down.
// Returning early without a booted game lets the destructor call this after an explicit shutdown.
void WindowHost::shutdown() {
    if (!game_.isBooted()) return;
    Director::getInstance()->setFrameRenderer(nullptr);
    game_.shutdown();
    soundDevice_ = false;
}

// ---- drawing -------------------------------------------------------------------------------------

void WindowHost::drawFrame(const engine::RenderQueue& queue) {
    // A frame that fails to render is neither presented nor, under a script, paced.
    if (!renderer_->renderFrame(queue, frameW_, frameH_)) return;
    int w = 0, h = 0;
    // Presenting works in the renderer's output pixels, while mouseTouch() works in window units,
    // so each computes its own fit.
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    const FrameFit fit = FrameFit::of(frameW_, frameH_, w, h);
    // Adding 0.5 rounds to the nearest pixel instead of cutting off: an 800x600 frame in 1001x600
    // has x 100.5 and lands at 101.
    renderer_->present(int(fit.x + 0.5f), int(fit.y + 0.5f), int(fit.width + 0.5f), int(fit.height + 0.5f));
    if (mode_ == Mode::SCRIPTED) {
        // The script owns the loop: keep the window answering and the frames in real time.
        pumpEvents();
        (void)clock_.beginFrame(FrameClock::Clock::now());
        // The clock was advanced just above only for the deadline it sets; its dt is not used.
        waitForDeadline();
    }
}

// Draws the current scene afresh without stepping the game, then reads the picture back. The image
// is empty without a renderer or a booted game.
engine::Image WindowHost::windowShot() {
    if (!renderer_ || !game_.isBooted()) return engine::Image();
    engine::RenderQueue queue;
    Director::getInstance()->buildRenderQueue(queue);
    // Borrowing FAST also skips drawFrame()'s event pump under a script, so no event is handled
    // between the draw and the readback. The real mode must be put back, or the script would run
    // on unpaced.
    const Mode mode = mode_;
    mode_ = Mode::FAST;  // draw and show, without waiting for a frame deadline
    drawFrame(queue);
    mode_ = mode;
    return renderer_->readFrame();
}

void WindowHost::saveWindowShot() {
    // An empty folder name turns these shots off.
    if (shotsDir_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(shotsDir_, ec);
    // The number goes up before the write, so a failed save leaves a gap in the numbering.
    const std::string path =
        (std::filesystem::path(shotsDir_) / ("window-" + std::to_string(++shotsTaken_) + ".png")).string();
    if (windowShot().saveToFile(path, engine::Image::PngCompression::FAST)) engine::logDebug("window", "wrote %s", path.c_str());
}

// ---- the frame loop ------------------------------------------------------------------------------

void WindowHost::waitForDeadline() {
    // A deadline already past returns at once, so a late frame isn't delayed further.
    const auto deadline = clock_.nextDeadline();
    if (deadline > FrameClock::Clock::now()) std::this_thread::sleep_until(deadline);
}

// One turn of the loop: input, then clock, then step, then sleep. Pumping first lets the step see
// input that arrived during the last sleep.
void WindowHost::frame() {
    if (!game_.isBooted() || game_.hasEnded()) return;
    pumpEvents();
    // The pump may have handled a close, so the game must be asked again before it is stepped.
    if (game_.hasEnded()) return;
    Director* director = Director::getInstance();
    if (background_ || !director->isAnimating()) {
        // Nothing to draw: sleep until the window has something to say.
        SDL_Event e;
        // Takes one event at most; others waiting are polled by the next call's pump. The timeout
        // brings the loop back to look at the game's state even when no event comes.
        if (SDL_WaitEventTimeout(&e, int(kBackgroundWaitMs))) handleEvent(e);
        // Forgets the idle time, so the first frame afterwards gets one interval as its dt.
        clock_.reset();
        return;
    }
    // Only on a real change, because setInterval() sets the deadline anew from the last frame's
    // start; doing so every frame would give up the clock's fixed schedule.
    if (director->getAnimationInterval() != clock_.interval()) clock_.setInterval(director->getAnimationInterval());
    const float realDt = clock_.beginFrame(FrameClock::Clock::now());
    // Outside interactive play each step has the same length, so game time doesn't depend on the
    // machine's speed.
    game_.stepFrame(mode_ == Mode::INTERACTIVE ? realDt : GameHost::kFrameSeconds);
    if (mode_ != Mode::FAST) waitForDeadline();
}

int WindowHost::runInteractive() {
    while (game_.isBooted() && !game_.hasEnded()) frame();
    return 0;
}

// The average over the director's whole run: 400 frames in 10 seconds give 40. It is 0 without a
// booted game or before any time has passed, which also avoids dividing by zero.
double WindowHost::framesPerSecond() const {
    const Director* director = game_.isBooted() ? Director::getInstance() : nullptr;
    if (!director || director->getTotalTime() <= 0) return 0;
    return double(director->getTotalFrames()) / director->getTotalTime();
}

bool WindowHost::runScript(const std::vector<ScriptCommand>& commands, const std::string& shotsDir,
                           std::ostream& out, std::ostream& err) {
    // Runs of commands go to the headless runner unchanged; only "shot" is the window's own.
    std::vector<ScriptCommand> run;
    // Commands are gathered until a shot, then run, so the picture shows their effect: "wait,
    // shot, tap" runs the wait, takes the picture, then runs the tap.
    for (const ScriptCommand& c : commands) {
        if (c.kind != ScriptCommand::Kind::SHOT) {
            run.push_back(c);
            continue;
        }
        // A failed batch ends the script, while a shot that can't be written is only reported and
        // the script goes on.
        if (!runCommands(game_, run, shotsDir, out, err)) return false;
        run.clear();
        std::error_code ec;
        // An error here isn't reported by itself; the save below then fails and names the path.
        std::filesystem::create_directories(shotsDir, ec);
        const std::string path = (std::filesystem::path(shotsDir) / (c.word + ".png")).string();
        if (windowShot().saveToFile(path, engine::Image::PngCompression::FAST))
            out << "shot " << path << "\n";
        else
            err << "line " << c.line << ": could not write " << path << "\n";
    }
    // Runs what follows the last shot, or the whole script if it has none.
    return runCommands(game_, run, shotsDir, out, err);
}

// ---- input ---------------------------------------------------------------------------------------

void WindowHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

// Asks for the window size each time, so a resize counts from the next event. Points on the bars
// are passed on unclamped, outside the frame's range.
void WindowHost::mouseTouch(int phase, int windowX, int windowY) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const engine::Vec2 p = FrameFit::of(frameW_, frameH_, w, h).toView(float(windowX), float(windowY), frameW_, frameH_);
    Director::getInstance()->queueTouch(TouchPhase(phase), kMouseTouchId, p);
}

// Ends a held touch without a release. With the flag cleared, later motion and the late button-up
// are ignored until a new press, so the game doesn't get a second end for the same touch.
void WindowHost::cancelTouch() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    mouseTouch(int(TouchPhase::CANCELLED), x, y);
}

// Translates one SDL event. Touches, keys and text are only queued on the director here, while
// closing and background changes act at once.
void WindowHost::handleEvent(const SDL_Event& e) {
    if (!game_.isBooted()) return;
    Director* director = Director::getInstance();
    // While a script runs it is the only input; the window still closes.
    const bool takesInput = mode_ != Mode::SCRIPTED;
    switch (e.type) {
        case SDL_QUIT:
            director->end();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    director->end();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs each enterBackground() with one enterForeground(), even if
                    // SDL repeats the event. The touch is cancelled first, so the game doesn't go
                    // to the background with a finger down. Under a script, minimizing changes
                    // nothing.
                    if (takesInput && !background_) {
                        cancelTouch();
                        background_ = true;
                        game_.enterBackground();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Coming back can bring several of these events; only the first finds the flag
                    // set. The clock is reset so the absence doesn't show up in the dt.
                    if (background_) {
                        background_ = false;
                        clock_.reset();
                        game_.enterForeground();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The button may be released over another window, so the touch can't be left
                    // waiting for its button-up.
                    cancelTouch();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ keeps the order a touch needs: one BEGAN, then any MOVED, then one ENDED
            // or CANCELLED.
            if (takesInput && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                mouseTouch(int(TouchPhase::BEGAN), e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (takesInput && mouseDown_) mouseTouch(int(TouchPhase::MOVED), e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (takesInput && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                mouseTouch(int(TouchPhase::ENDED), e.button.x, e.button.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!takesInput) break;
            // Backspace deletes in the edit box that has the keyboard (held, it deletes on);
            // with none, the director hands it on as the back key.
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                // The repeat flag is passed along, unlike for the back key below, where repeats
                // are dropped.
                director->queueKey(KeyCode::KEY_BACKSPACE, e.type == SDL_KEYDOWN, e.key.repeat != 0);
                break;
            }
            // Return is a line break for the edit box that has the keyboard.
            if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && e.type == SDL_KEYDOWN) {
                // Comes before the repeat test, so a held Return keeps adding line breaks.
                director->queueText("\n");
                break;
            }
            // From here on a held key counts once, so holding Escape doesn't go back through
            // several screens.
            if (e.key.repeat) break;
            if (isBackKey(e.key.keysym.sym))
                director->queueKey(KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            else if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F12)
                saveWindowShot();
            break;
        case SDL_RENDER_DEVICE_RESET:
            renderer_->forgetTextures();  // lost with the device; uploaded again as drawn
            break;
        case SDL_TEXTINPUT:
            if (takesInput) director->queueText(e.text.text);
            break;
        default:
            break;
    }
}

// ---- the program ---------------------------------------------------------------------------------

int runWindow(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    const bool scripted = !options.scriptFile.empty();
    ScriptParseResult script;
    // The script is read before the window opens, so a bad one shows no window. Results: 2 for a
    // script that can't be loaded, -1 for no window, 1 for a game that didn't boot, 0 otherwise.
    if (scripted && !loadScript(options.scriptFile, script, err)) return 2;
    WindowHost window;
    if (!window.open(options.host, err)) return -1;
    if (!window.boot(options.host, scripted ? WindowHost::Mode::SCRIPTED : WindowHost::Mode::INTERACTIVE, err)) {
        err << "tunelore: cannot start: no content pack at '" << options.host.assetsDir << "'\n";
        return 1;
    }
    err << "tunelore: playing in a window (renderer " << window.rendererName()
        << (window.hasSoundDevice() ? ", with sound" : ", silent") << ")\n";
    if (scripted) {
        (void)window.runScript(script.commands, options.shotsDir, out, err);
    } else {
        // Needed only here, as the F12 shot is a key press and keys are ignored under a script.
        window.setShotsDir(options.shotsDir);
        (void)window.runInteractive();
        // Must come before the shutdown below: framesPerSecond() gives 0 once the game is no
        // longer booted.
        err << "tunelore: window closed after " << engine::Director::getInstance()->getTotalFrames() << " frames ("
            << window.framesPerSecond() << " a second)\n";
    }
    out.flush();
    window.shutdown();
    return 0;
}

}  // namespace host
