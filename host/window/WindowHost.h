#pragma once
// WindowHost: the game in a desktop window, for people. Opens an SDL window (resizable,
// the game's size at first) with SDL's accelerated renderer, or its software renderer
// where there is none; plays sound on the sound device through SDL2_mixer, or silently
// through the simulated backend when there is no device (said once on the error stream).
//
// The game lays itself out once, for the size it booted with; a resized window shows that
// frame scaled to fit (FrameFit). Input: a left mouse press, drag and release is one touch
// (began, moved, ended) in the game's view pixels; Escape is the back key; closing the
// window ends the app as the director's end does; minimising sends the app to the
// background and restoring brings it back. Typed text, Return (a line break) and Backspace
// join the director's input queue, which hands them to the edit box that has the keyboard;
// with no box focused Backspace is the back key. F12 writes a picture of the window into
// the shots folder.
//
// Frames: the director's animation interval, paced by absolute deadlines (FrameClock);
// interactive sessions pass the real elapsed dt (at most 0.1 s) and never wait for a
// picture or sound to load (both decode on loader threads). A scripted session steps the script's exact frames, paced the same way
// so a person can watch, and its screenshots are read back from the window's renderer.
//
// One WindowHost at a time per process (SDL and the engine are process-wide). Main thread
// only. Owns the SDL window, renderer and video subsystem, and the GameHost it boots.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "host/GameHost.h"
#include "host/HeadlessRunner.h"
#include "host/script/Script.h"
#include "host/window/FrameClock.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class RenderQueue;
class SdlRenderer;
}  // namespace engine

namespace host {

// True when SDL can open a real video display here (not its dummy or off-screen drivers).
// Opens and closes SDL's video subsystem; prints nothing.
bool canOpenWindow();

class WindowHost {
public:
    enum class Mode {
        INTERACTIVE,  // real dt, texture loads never waited for, the real calendar time
        SCRIPTED,     // exact 0.025 s frames as the headless runner steps them, paced to real time
        FAST,         // exact frames as fast as they go (tests)
    };

    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window (options.width x options.height) and its renderer. False, with the
    // reason on `err`, when there is no display.
    [[nodiscard]] bool open(const HostOptions& options, std::ostream& err);
    // Chooses the sound backend and boots the game for the mode. False when it cannot boot.
    [[nodiscard]] bool boot(HostOptions options, Mode mode, std::ostream& err);
    void shutdown();

    // Until the window is closed or the app ends. Exit code 0.
    int runInteractive();
    // Frames stepped per second of game time so far (the real time, in an interactive
    // session).
    double framesPerSecond() const;
    // Runs the commands as the headless runner does; "shot" writes the window's own frame.
    // False when the app ended.
    bool runScript(const std::vector<ScriptCommand>& commands, const std::string& shotsDir, std::ostream& out,
                   std::ostream& err);

    // One interactive frame: window events, one step of the game (which draws), the wait
    // for the next deadline. Does nothing once the app has ended.
    void frame();
    // Handles the window's pending events (public so tests can push SDL events first).
    void pumpEvents();
    // The current frame as the window's renderer draws it, rows from the top.
    [[nodiscard]] engine::Image windowShot();

    // Where F12 writes a picture of the window in an interactive session ("" = none).
    void setShotsDir(std::string dir) { shotsDir_ = std::move(dir); }

    GameHost& game() { return game_; }
    SDL_Window* window() const { return window_; }
    std::string rendererName() const;
    bool hasSoundDevice() const { return soundDevice_; }
    bool isInBackground() const { return background_; }

private:
    void drawFrame(const engine::RenderQueue& queue);
    void handleEvent(const SDL_Event& e);
    void mouseTouch(int phase, int windowX, int windowY);
    void cancelTouch();
    void waitForDeadline();
    void saveWindowShot();

    GameHost game_;
    Mode mode_ = Mode::INTERACTIVE;
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    FrameClock clock_{0.025};
    int frameW_ = 480, frameH_ = 800;
    bool mouseDown_ = false;
    bool background_ = false;
    bool soundDevice_ = false;
    std::string shotsDir_;
    int shotsTaken_ = 0;
};

// The program without --headless: the script (or, without one, the player) in a window.
// Exit codes as runHeadless; -1 when no window could be opened (nothing was started).
int runWindow(const RunnerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace host
