#pragma once
// TestGame: the harness every scene test uses. Boots the real AppDelegate on the headless
// host with the generated content pack and a fresh writable directory, steps frames, taps
// at design-percent points or at a node's centre, presses back, and reads back what a
// player would see: the running scene, nodes by picture, label texts, the audio log and
// the key-value store.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/GameHost.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace test {

// The content pack the build generated.
std::string assetsDir();

class TestGame {
public:
    TestGame() = default;
    ~TestGame();

    // Boots with the given options (assets default to the generated pack).
    void boot(host::HostOptions options = {});
    // Boots and steps until the main menu runs (the loading scene done). The consent counter
    // "appUseTime_new" is stored as 1 first unless `options` set it, so the menu opens
    // without its first-start dialog; boot() and runUntilScene() give a fresh installation.
    void bootToMenu(host::HostOptions options = {});
    void shutdown() { game_.shutdown(); }
    host::GameHost& host() { return game_; }

    void frames(int n) { game_.stepFrames(n); }
    void wait(float seconds) { game_.wait(seconds); }
    // Steps until the running scene is `name` (false after `maxSeconds`).
    bool runUntilScene(const std::string& name, float maxSeconds = 10);
    void tap(float xPercent, float yPercent) { game_.tap(xPercent, yPercent); }
    // Taps at the centre of the node's bounding box on screen.
    void tapNode(const engine::Node* node);
    void drag(float x1, float y1, float x2, float y2, float seconds) { game_.drag(x1, y1, x2, y2, seconds); }
    void back() { game_.back(); }

    std::string scene() const { return game_.runningSceneName(); }
    bool ended() const { return game_.hasEnded(); }
    // The running scene's content layer (its first child), or null.
    engine::Node* layer() const;
    std::vector<std::string> labels() const;
    // Visible sprites showing `picture`, in drawing order.
    std::vector<engine::Sprite*> spritesShowing(const std::string& picture) const;
    engine::Sprite* spriteShowing(const std::string& picture) const;
    // How many visible sprites show a picture whose name begins with `prefix` (every frame
    // of an animation, such as the stars of a shower).
    size_t spritesShowingPrefix(const std::string& prefix) const;
    // Audio calls since the last call of this (as the runner prints them, without "audio ").
    std::vector<std::string> audio();
    std::optional<int> kv(const std::string& key) const;

    // The node's centre in percent of the window.
    std::pair<float, float> percentOf(const engine::Node* node) const;

private:
    host::GameHost game_;
};

// Options for a boot with keys stored beforehand.
host::HostOptions withKeys(std::vector<std::pair<std::string, int>> keys);

}  // namespace test
