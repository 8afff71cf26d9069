/*
 * Runs the whole game inside one process, under the control of a caller that decides when each
 * frame happens. boot prepares the engine's shared objects, starts the app and leaves it waiting;
 * input calls queue events on the Director, and a stepped frame lets the game handle them.
 * shutdown takes the shared objects down so that another boot can follow. Because the engine state
 * is global, two hosts cannot be booted side by side. The free functions at the end read labels,
 * pictures and stored integers back for checking.
 */
#include "host/GameHost.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/AppDelegate.h"
#include "app/NativeEntry.h"
#include "core/GameUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Transitions.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Configuration.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/texture/TextureCache.h"
#include "host/VisibleNodes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace host {

GameHost::~GameHost() { shutdown(); }

bool GameHost::boot(const HostOptions& options) {
    // Ends an earlier run first. A failure below therefore leaves the host shut down rather than
    // still running the previous game.
    shutdown();
    std::error_code ec;
    if (options.assetsDir.empty() || !fs::is_directory(options.assetsDir, ec)) return false;
    options_ = options;
    if (options.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "tunelore-data-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer, and pattern
        // then holds the real directory name.
        if (!mkdtemp(pattern.data())) return false;
        dataDir_ = pattern;
        ownsDataDir_ = true;
    } else {
        fs::create_directories(options.dataDir, ec);
        dataDir_ = options.dataDir;
        ownsDataDir_ = false;
    }

    // A fresh process as the game sees it: switches on, empty text table.
    GameUtil::isSoundOpen = true;
    GameUtil::isEffectOpen = true;
    // Pinned before the app starts, so that code run during launch already sees this time.
    pinCurrentTime(options.pinnedTime);
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({fs::absolute(options.assetsDir, ec).string()});
    files->setWritablePath(dataDir_);
    for (const auto& kv : options.presetKeys) UserDefault::getInstance()->setIntegerForKey(kv.first.c_str(), kv.second);
    AudioEngine::getInstance();
    // Web pages: recorded, and handed to the browser where the host has one.
    openedUrls_.clear();
    // The handler captures this host, so shutdown has to remove it before the host goes away. The
    // list stops growing at 8192 entries, but later pages are still passed to the browser. Without
    // a browser the call reports success.
    Application::setOpenURLHandler([this](const std::string& url) {
        if (openedUrls_.size() < 8192) openedUrls_.push_back(url);
        return browser_ ? browser_(url) : true;
    });
    (void)RecordingJavaBridge::shared().takeCalls();  // a run starts with no answers recorded

    // The view, the texture delivery and the HTTP waiting are set before the native init and
    // run(), so the app finds them in place at launch.
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithRect("Tunelore", Rect(0, 0, float(options.width), float(options.height))));
    TextureCache::getInstance()->setFixedDeliveryPerFrame(options.texturesPerFrame);
    HttpClient::getInstance()->setWaitForResponses(options.waitForHttp);

    tuneloreNativeInit();
    booted_ = true;
    (void)tuneloreApplication()->run();
    AutoreleasePool::shared().drain();
    return true;
}

void GameHost::shutdown() {
    if (!booted_) return;
    // Cleared before the teardown, so a repeated call, such as the one from the destructor,
    // returns at once.
    booted_ = false;
    Director::destroyInstance();
    tuneloreNativeShutdown();
    AudioEngine::destroyInstance();
    UserDefault::destroyInstance();
    Configuration::destroyInstance();
    FileUtils::destroyInstance();
    // Drained after the shared objects are destroyed, to release what is still waiting in the pool
    // at that point.
    AutoreleasePool::shared().drain();
    Application::setOpenURLHandler(nullptr);
    pinCurrentTime(-1);
    // Only a directory that boot made itself is deleted; one named by the caller keeps its
    // contents for a later run.
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    ownsDataDir_ = false;
}

void GameHost::stepFrame(float dt) {
    Director* director = Director::getInstance();
    if (!booted_ || director->hasEnded() || !director->isAnimating()) return;
    director->mainLoop(dt);
}

void GameHost::stepFrames(int count) {
    // Stops early when the game ends. While animation is stopped, stepFrame does nothing but the
    // round still counts, so the loop cannot hang.
    for (int i = 0; i < count && !hasEnded(); ++i) stepFrame();
}

int GameHost::framesFor(float seconds) {
    // Written as a negated comparison so that NaN gives 0 frames as well as zero and negative
    // times.
    if (!(seconds > 0)) return 0;
    // Rounds up to whole frames, less a small tolerance for float error. With 0.025 s frames, 0.3f
    // divides to slightly more than 12; the tolerance keeps it at 12 where a bare ceil would give
    // 13. A wait of 0.03 s is 1.2 frames and becomes 2.
    return int(std::ceil(double(seconds) / kFrameSeconds - 1e-6));
}

void GameHost::wait(float seconds) { stepFrames(framesFor(seconds)); }

namespace {
// Converts percent with the origin at bottom left to view units with y running down. In a 480x800
// window, 25 and 10 give x 120 and y 800 - 80 = 720.
Vec2 viewPoint(float xPercent, float yPercent) {
    const Size size = Director::getInstance()->getWinSize();
    return Vec2(size.width * xPercent / 100.0f, size.height - size.height * yPercent / 100.0f);
}
}  // namespace

void GameHost::touchBegin(float x, float y, int id) {
    Director::getInstance()->queueTouch(TouchPhase::BEGAN, id, viewPoint(x, y));
}
void GameHost::touchMove(float x, float y, int id) {
    Director::getInstance()->queueTouch(TouchPhase::MOVED, id, viewPoint(x, y));
}
void GameHost::touchEnd(float x, float y, int id) {
    Director::getInstance()->queueTouch(TouchPhase::ENDED, id, viewPoint(x, y));
}

void GameHost::tap(float x, float y) {
    touchBegin(x, y);
    // The frame between begin and end lets the game see the finger down before it is lifted.
    stepFrame();
    touchEnd(x, y);
    stepFrame();
}

void GameHost::drag(float x1, float y1, float x2, float y2, float seconds) {
    // At least one frame, which also keeps the division below away from zero. For 4 frames the
    // moves fall at 25, 50 and 75 percent of the way, and the last position comes with the
    // release, so 5 frames are stepped in all.
    const int frames = std::max(1, framesFor(seconds));
    touchBegin(x1, y1);
    stepFrame();
    for (int i = 1; i < frames; ++i) {
        const float t = float(i) / float(frames);
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        stepFrame();
    }
    // The end point is sent exactly as given, without interpolation, before the touch ends there.
    touchMove(x2, y2);
    touchEnd(x2, y2);
    stepFrame();
}

void GameHost::back() {
    Director::getInstance()->queueKey(KeyCode::KEY_BACK, true);
    // Press and release are both queued before the one step.
    Director::getInstance()->queueKey(KeyCode::KEY_BACK, false);
    stepFrame();
}

void GameHost::enterBackground() {
    if (auto* app = tuneloreApplication()) app->applicationDidEnterBackground();
}

void GameHost::enterForeground() {
    if (auto* app = tuneloreApplication()) app->applicationWillEnterForeground();
}

void GameHost::typeText(const std::string& utf8) {
    if (booted_) Director::getInstance()->queueText(utf8);
}

// Leaves an empty list behind, so each recorded page is handed out once.
std::vector<std::string> GameHost::takeOpenedUrls() { return std::exchange(openedUrls_, {}); }

bool GameHost::hasEnded() const { return booted_ && Director::getInstance()->hasEnded(); }

Scene* GameHost::runningScene() const { return booted_ ? Director::getInstance()->getRunningScene() : nullptr; }

std::string GameHost::runningSceneName() const {
    Scene* scene = runningScene();
    if (!scene) return "none";
    if (scene->isTransition()) return scene->getClassName();
    // Returns in its first round: the first child names the scene, and the scene's own class is
    // used when it has no children.
    for (Node* child : scene->getChildren()) return child->getClassName();
    return scene->getClassName();
}

Image GameHost::screenshot() const {
    // The queue is built from the current state without stepping a frame, so taking a picture does
    // not advance the game.
    RenderQueue queue;
    Director::getInstance()->buildRenderQueue(queue);
    const Size size = Director::getInstance()->getWinSize();
    return renderer_.render(queue, int(size.width), int(size.height));
}

bool GameHost::saveScreenshot(const std::string& path) const {
    RenderQueue queue;
    Director::getInstance()->buildRenderQueue(queue);
    const Size size = Director::getInstance()->getWinSize();
    return renderer_.draw(queue, int(size.width), int(size.height)).saveToFile(path, Image::PngCompression::FAST);
}

// ---- what the player sees ------------------------------------------------------------------------------

const Node* contentRoot(const Scene* scene) {
    if (!scene) return nullptr;
    // During a transition the incoming scene counts as the content. The cast relies on
    // isTransition() being true just for TransitionScene objects.
    if (scene->isTransition()) return static_cast<const TransitionScene*>(scene)->getInScene();
    return scene;
}

namespace {

void countPicture(std::vector<std::pair<std::string, int>>& pictures, const Texture2D* texture) {
    // Textures without a path have no name to report and are left out.
    if (!texture || texture->getPath().empty()) return;
    for (auto& p : pictures)
        if (p.first == texture->getPath()) {
            ++p.second;
            return;
        }
    // Appending keeps the pictures in the order they were first met.
    pictures.emplace_back(texture->getPath(), 1);
}
}  // namespace

std::vector<std::string> visibleLabelTexts(const Node* root) {
    std::vector<std::string> texts;
    forEachVisible(root, [&](const Node* n) {
        if (auto* label = dynamic_cast<const Label*>(n)) texts.push_back(label->getString());
    });
    return texts;
}

std::vector<std::pair<std::string, int>> visibleSpritePictures(const Node* root) {
    std::vector<std::pair<std::string, int>> pictures;
    forEachVisible(root, [&](const Node* n) {
        if (auto* sprite = dynamic_cast<const Sprite*>(n)) countPicture(pictures, sprite->getTexture());
        // A progress timer shows its picture through a sprite it holds, so that sprite's texture
        // is counted on the timer's behalf.
        if (auto* timer = dynamic_cast<const ProgressTimer*>(n))
            if (timer->getSprite()) countPicture(pictures, timer->getSprite()->getTexture());
    });
    return pictures;
}

// Tells a missing key from a stored number by reading twice with different defaults. A missing key
// gives INT_MIN and then INT_MAX; a stored number, even one of those two, gives the same result
// both times. value is left untouched when the key is missing.
bool readStoredInteger(const std::string& key, int& value) {
    UserDefault* store = UserDefault::getInstance();
    const int low = store->getIntegerForKey(key.c_str(), INT_MIN);
    const int high = store->getIntegerForKey(key.c_str(), INT_MAX);
    if (low == INT_MIN && high == INT_MAX) return false;
    value = low;
    return true;
}

}  // namespace host
