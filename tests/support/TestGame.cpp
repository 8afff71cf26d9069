/*
 * Drives a booted game host frame by frame and turns what it is running into values a test can
 * check. A test boots first, directly or through to the menu, then steps or taps, then reads. The
 * scene, label and sprite readers look at the running scene as it stands at that moment, so a
 * result describes only the last frame stepped. Node and sprite pointers belong to the scene and
 * should not be kept across a scene change.
 */
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"

namespace test {

std::string assetsDir() { return TUNELORE_TEST_ASSETS; }

// A fixture such as FormsTest has already shut the host down in TearDown, so shutdown() runs a
// second time here.
TestGame::~TestGame() { game_.shutdown(); }

void TestGame::boot(host::HostOptions options) {
    if (options.assetsDir.empty()) options.assetsDir = assetsDir();
    ASSERT_TRUE(game_.boot(options)) << "no content pack at " << options.assetsDir;
}

void TestGame::bootToMenu(host::HostOptions options) {
    // A returning player's menu: the consent was given before, unless the test says otherwise.
    bool consentKeySet = false;
    // Only the key's presence counts, not its value: a test that presets it to 0 keeps that 0, and
    // no second entry is added.
    for (const auto& kv : options.presetKeys) consentKeySet = consentKeySet || kv.first == "appUseTime_new";
    if (!consentKeySet) options.presetKeys.emplace_back("appUseTime_new", 1);
    boot(std::move(options));
    ASSERT_TRUE(runUntilScene("MenuSence")) << "the menu never came; running: " << scene();
}

bool TestGame::runUntilScene(const std::string& name, float maxSeconds) {
    const int limit = host::GameHost::framesFor(maxSeconds);
    // The check comes before the step, so a scene already running returns true without a frame
    // passing. With a limit of 180, the last check sees the state after 180 steps.
    for (int i = 0; i <= limit; ++i) {
        // The name alone is not enough: while a switch is pending, the running scene is about to
        // be replaced, and taps could reach the wrong one.
        if (scene() == name && !engine::Director::getInstance()->isSwitchPending()) return true;
        if (ended()) return false;
        game_.stepFrame();
    }
    return false;
}

std::pair<float, float> TestGame::percentOf(const engine::Node* node) const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A node's bounding box is in its parent's coordinates, so the parent's transform takes it to
    // the window's; a node without a parent uses its box as it is. A centre at x 240 in a window
    // 960 wide gives 25.
    const engine::Rect box = node->getParent()
                                 ? node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox())
                                 : node->getBoundingBox();
    return {box.getMidX() / win.width * 100.0f, box.getMidY() / win.height * 100.0f};
}

void TestGame::tapNode(const engine::Node* node) {
    // percentOf() dereferences its node, so a null from a failed lookup has to stop here.
    ASSERT_NE(node, nullptr);
    const auto p = percentOf(node);
    tap(p.first, p.second);
}

engine::Node* TestGame::layer() const {
    engine::Scene* s = game_.runningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front();
}

std::vector<std::string> TestGame::labels() const {
    return host::visibleLabelTexts(host::contentRoot(game_.runningScene()));
}

namespace {
// Walks the tree in drawing order: children with negative z, the node itself, then the rest. With
// children at z -1, 0 and 2, the first loop takes -1 and the last continues from the same index.
// This relies on the children being sorted by z. An invisible node hides its whole subtree.
void collectSprites(engine::Node* node, const std::string& picture, std::vector<engine::Sprite*>& out) {
    if (!node || !node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectSprites(children[i], picture, out);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        if (sprite->getTexture() && sprite->getTexture()->getPath() == picture) out.push_back(sprite);
    for (; i < children.size(); ++i) collectSprites(children[i], picture, out);
}
}  // namespace

std::vector<engine::Sprite*> TestGame::spritesShowing(const std::string& picture) const {
    std::vector<engine::Sprite*> sprites;
    collectSprites(const_cast<engine::Node*>(host::contentRoot(game_.runningScene())), picture, sprites);
    return sprites;
}

engine::Sprite* TestGame::spriteShowing(const std::string& picture) const {
    auto sprites = spritesShowing(picture);
    // The first in drawing order is the one furthest back when several sprites show the picture.
    return sprites.empty() ? nullptr : sprites.front();
}

size_t TestGame::spritesShowingPrefix(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& p : host::visibleSpritePictures(host::contentRoot(game_.runningScene())))
        if (p.first.rfind(prefix, 0) == 0) n += size_t(p.second);
    return n;
}

std::vector<std::string> TestGame::audio() {
    std::vector<std::string> lines;
    for (const auto& call : engine::AudioEngine::getInstance()->takeCalls()) lines.push_back(call.toString());
    return lines;
}

std::optional<int> TestGame::kv(const std::string& key) const {
    int value = 0;
    // An empty result keeps a key that could not be read apart from one stored as 0.
    if (!host::readStoredInteger(key, value)) return std::nullopt;
    return value;
}

host::HostOptions withKeys(std::vector<std::pair<std::string, int>> keys) {
    host::HostOptions options;
    options.presetKeys = std::move(keys);
    return options;
}

}  // namespace test
