#pragma once
// GameHost: boots the real game on this desktop without a display, steps its frame loop
// and plays the part of the phone: touches in percent of the window, the back key, the
// life-cycle callbacks. The headless runner, the window host, the tests and the benchmarks
// all drive the game through it. One host at a time per process (the engine's subsystems
// are process-wide); shutdown() returns the process to the state before boot().
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/software/SoftwareRenderer.h"
#include "engine/texture/Image.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

struct HostOptions {
    std::string assetsDir;  // the content pack
    std::string dataDir;    // the writable directory; "" = a fresh temporary one, removed at shutdown
    int width = 480, height = 800;
    std::vector<std::pair<std::string, int>> presetKeys;  // stored before launch
    // Completed texture loads handed to the game each frame, waiting for them if need be
    // (reproducible runs); 0 hands over whatever is ready and never waits.
    unsigned texturesPerFrame = 2;
    // The calendar time the game sees (seeds its random numbers); negative: the real clock.
    std::time_t pinnedTime = 1767225600;  // 2026-01-01 00:00 UTC
    // Each frame waits for the HTTP requests sent before it to be answered (bounded by the
    // client's time-outs), so a run is the same however fast the server is; false hands
    // over the answers as they come (the window's interactive frames).
    bool waitForHttp = true;
};

class GameHost {
public:
    static constexpr float kFrameSeconds = 0.025f;

    GameHost() = default;
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Sets up files, key-value store, audio and view, then calls the native entry point and
    // launches the application. False when the assets folder does not exist.
    [[nodiscard]] bool boot(const HostOptions& options);
    void shutdown();
    bool isBooted() const { return booted_; }

    // One frame of kFrameSeconds (nothing happens while the app is in the background).
    void stepFrame(float dt = kFrameSeconds);
    void stepFrames(int count);
    // Whole frames covering `seconds`.
    void wait(float seconds);
    static int framesFor(float seconds);

    // Input in percent of the window, origin bottom left.
    void touchBegin(float xPercent, float yPercent, int id = 0);
    void touchMove(float xPercent, float yPercent, int id = 0);
    void touchEnd(float xPercent, float yPercent, int id = 0);
    // A touch that begins and ends one frame apart (two frames).
    void tap(float xPercent, float yPercent);
    // A touch moved in a straight line over `seconds`.
    void drag(float x1, float y1, float x2, float y2, float seconds);
    // Press and release of the back key (one frame).
    void back();
    void enterBackground();
    void enterForeground();
    // Typed text (UTF-8, "\n" for a line break) joins the director's input queue; the next
    // frame hands it to the edit box that has the keyboard, if any.
    void typeText(const std::string& utf8);

    // Web pages the game opened (engine::Application::openURL), oldest first, since the last
    // take. Every host records them; a host with a browser also hands each one on to it.
    std::vector<std::string> takeOpenedUrls();
    void setBrowser(std::function<bool(const std::string&)> browser) { browser_ = std::move(browser); }

    bool hasEnded() const;
    // The class of the running scene's content: its layer's name ("MenuSence"), or the
    // transition's while one plays.
    std::string runningSceneName() const;
    engine::Scene* runningScene() const;
    engine::Image screenshot() const;
    [[nodiscard]] bool saveScreenshot(const std::string& path) const;

    const HostOptions& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    bool booted_ = false;
    bool ownsDataDir_ = false;
    HostOptions options_;
    std::string dataDir_;
    std::vector<std::string> openedUrls_;
    std::function<bool(const std::string&)> browser_;
    // Screenshots reuse one renderer and its frame.
    mutable engine::SoftwareRenderer renderer_;
};

// What a player sees of the running scene, in drawing order.
std::vector<std::string> visibleLabelTexts(const engine::Node* root);
// Each picture shown by a visible sprite, with the number of sprites showing it, in order
// of first appearance.
std::vector<std::pair<std::string, int>> visibleSpritePictures(const engine::Node* root);
// The node whose content is shown to the player: a transition's incoming scene, else the scene.
const engine::Node* contentRoot(const engine::Scene* scene);

// "KEY" -> true and the value, or false when absent.
bool readStoredInteger(const std::string& key, int& value);

}  // namespace host
