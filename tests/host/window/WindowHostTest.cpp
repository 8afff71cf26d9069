// The window host on a private virtual display: its frames are the headless screenshots
// (on the accelerated and on the software renderer), mouse and Escape drive the game as
// the headless host's taps and back key do, closing ends the app, minimising sends it to
// the background, typed text reaches the focused edit box, and the program itself
// opens a window or says that it ran headless. Skipped where Xvfb is not installed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "core/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "engine/director/Transitions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Image.h"
#include "engine/ui/EditBox.h"
#include "host/GameHost.h"
#include "host/window/WindowHost.h"
#include "tests/host/window/XServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {

// How far two frames of the same scene state lie apart.
struct Difference {
    double mean = 255;      // mean absolute difference per colour channel, 0..255
    double farShare = 1;    // share of pixels with a channel off by more than 64
};

Difference compare(const engine::Image& a, const engine::Image& b) {
    Difference d;
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.getDataLen() == 0) return d;
    const uint8_t* p = a.getData();
    const uint8_t* q = b.getData();
    const size_t pixels = size_t(a.getWidth()) * size_t(a.getHeight());
    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            const int diff = std::abs(int(p[i * 4 + k]) - int(q[i * 4 + k]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 64) ++far;
    }
    d.mean = sum / double(pixels * 3);
    d.farShare = double(far) / double(pixels);
    return d;
}

// The window draws with the GPU's (or SDL's) rasteriser and texture sampling, the
// screenshots with ours: edges of turned or scaled pictures may land a pixel apart and
// bilinear samples a few levels apart. SDL's software renderer also puts each picture on
// whole pixels and samples scaled ones nearest, so their edges and fine detail differ more.
void expectSameFrame(const engine::Image& window, const engine::Image& headless, const std::string& renderer,
                     const std::string& what) {
    ASSERT_EQ(window.getWidth(), headless.getWidth()) << what;
    ASSERT_EQ(window.getHeight(), headless.getHeight()) << what;
    const bool wholePixels = renderer == "software";
    const Difference d = compare(window, headless);
    EXPECT_LT(d.mean, wholePixels ? 6.0 : 1.5) << what << " on " << renderer;
    EXPECT_LT(d.farShare, wholePixels ? 0.05 : 0.005) << what << " on " << renderer;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

host::HostOptions gameOptions() {
    host::HostOptions options;
    options.assetsDir = test::assetsDir();
    options.presetKeys = {{"appUseTime_new", 1}};  // a returning player: no consent dialog in the way
    return options;
}

// One step of a session: what the player does, then how long the game runs on.
struct Step {
    enum Kind { TAP, BACK } kind;
    float x, y;
    float seconds;
};

// A player's road through the front scenes: start, choose the centred game, then back up.
// Each scene that has not landed yet simply stays where it is, alike in both hosts.
const Step kRoad[] = {
    {Step::TAP, 50, 15, 1.5f}, {Step::TAP, 50, 50, 1.5f}, {Step::BACK, 0, 0, 1.5f},
    {Step::BACK, 0, 0, 1.5f},  {Step::BACK, 0, 0, 1.5f},
};

class WindowHostTest : public ::testing::Test {
protected:
    // One display for the whole run, and SDL's video and GL drivers held open on it from
    // the first test to the end of the process, as a program keeps them: drivers unloaded
    // between tests would leave their lasting allocations to the leak checker as ours. The
    // server goes with the process.
    static void SetUpTestSuite() {
        if (server_) return;
        server_ = new test::XServer;
        if (!server_->available()) return;
        ::setenv("DISPLAY", server_->display().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // No session bus for SDL's input-method and screensaver helpers: looking for one
        // leaves a buffer of libdbus behind that nothing frees.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) (void)SDL_GL_LoadLibrary(nullptr);
    }
    void SetUp() override {
        if (!server_->available()) GTEST_SKIP() << "Xvfb is not installed";
        ::setenv("DISPLAY", server_->display().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // SDL's silent device: the real mixer backend, with no sound card needed.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }

    // Opens and boots a window host in exact, unpaced frames.
    void startGame(host::WindowHost& window, const host::HostOptions& options = gameOptions()) {
        std::ostringstream err;
        ASSERT_TRUE(window.open(options, err)) << err.str();
        ASSERT_TRUE(window.boot(options, host::WindowHost::Mode::FAST, err)) << err.str();
    }
    static void frames(host::WindowHost& window, int n) {
        for (int i = 0; i < n; ++i) window.frame();
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        push(e);
    }
    static void pushWindowEvent(host::WindowHost& window, Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window.window());
        push(e);
    }

    static test::XServer* server_;
};

test::XServer* WindowHostTest::server_ = nullptr;

TEST_F(WindowHostTest, FramesMatchTheHeadlessScreenshotsOnEitherRenderer) {
    for (const char* driver : {"", "software"}) {
        SCOPED_TRACE(std::string("renderer ") + (*driver ? driver : "(default)"));
        if (*driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        host::WindowHost window;
        startGame(window);
        if (*driver) {
            EXPECT_EQ(window.rendererName(), driver);
        }
        // The loading scene, the menu with its turning sunshine and fireworks, then halfway
        // through each transition of the road to a level select and the scene it leads to.
        auto tapAndRun = [&](float x, float y, int n) {
            window.game().tap(x, y);
            frames(window, n);
        };
        const std::pair<const char*, std::function<void()>> moments[] = {
            {"loading", [&] { frames(window, 4); }},
            {"menu", [&] { frames(window, 80); }},
            {"into the selection", [&] { tapAndRun(50, 15, 20); }},
            {"selection", [&] { frames(window, 40); }},
            {"into the levels", [&] { tapAndRun(50, 50, 20); }},
            {"levels", [&] { frames(window, 60); }},
        };
        for (const auto& moment : moments) {
            moment.second();
            expectSameFrame(window.windowShot(), window.game().screenshot(), window.rendererName(),
                            std::string(moment.first) + " in " + window.game().runningSceneName());
        }
    }
}

// A scene with every kind of node effect the game uses: anchor, unequal scale and rotation,
// colour and opacity, a mirrored picture, a label with colour and text box, a bar-type
// progress timer part-way, and a hidden (blinked-off) sprite.
engine::Scene* effectsScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    Sprite* backdrop = Sprite::create("gatebg.png");
    backdrop->setPosition(240, 400);
    scene->addChild(backdrop);
    Sprite* turned = Sprite::create("btn_start.png");
    turned->setAnchorPoint(Vec2(0.2f, 0.8f));
    turned->setPosition(240, 600);
    turned->setScale(1.3f, 0.7f);
    turned->setRotation(30);
    scene->addChild(turned);
    Sprite* tinted = Sprite::create("ball.png");
    tinted->setPosition(100, 200);
    tinted->setScale(2.5f);
    tinted->setColor(Color3B(255, 128, 0));
    tinted->setOpacity(128);
    tinted->setFlippedX(true);
    scene->addChild(tinted);
    Label* label = Label::createWithSystemFont("Tunelore 42%", "Arial", 32, Size(300, 60), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    label->setColor(Color3B(255, 255, 0));
    label->setPosition(240, 300);
    scene->addChild(label);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("progess.png"));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(37.3f);
    bar->setPosition(240, 120);
    scene->addChild(bar);
    Sprite* blinkedOff = Sprite::create("btn_exit.png");
    blinkedOff->setPosition(400, 700);
    blinkedOff->setVisible(false);
    scene->addChild(blinkedOff);
    return scene;
}

TEST_F(WindowHostTest, EveryTransitionAndNodeEffectDrawsAsInTheScreenshots) {
    using namespace engine;
    const std::pair<const char*, std::function<Scene*(Scene*)>> transitions[] = {
        {"fade", [](Scene* s) { return TransitionFade::create(1.0f, s); }},
        {"fade-down", [](Scene* s) { return TransitionFadeDown::create(1.0f, s); }},
        {"roto-zoom", [](Scene* s) { return TransitionRotoZoom::create(1.0f, s); }},
        {"split columns", [](Scene* s) { return TransitionSplitCols::create(1.0f, s); }},
        {"flip", [](Scene* s) { return TransitionFlipX::create(1.0f, s); }},
        {"slide from left", [](Scene* s) { return TransitionSlideInL::create(1.0f, s); }},
        {"slide from right", [](Scene* s) { return TransitionSlideInR::create(1.0f, s); }},
    };
    for (const char* driver : {"", "software"}) {
        if (*driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        host::WindowHost window;
        startGame(window);
        frames(window, host::GameHost::framesFor(2));
        for (const auto& t : transitions) {
            Director::getInstance()->replaceScene(t.second(effectsScene()));
            int stepped = 0;
            for (int frame : {15, 50}) {  // part-way, done
                frames(window, frame - stepped);
                stepped = frame;
                expectSameFrame(window.windowShot(), window.game().screenshot(), window.rendererName(),
                                std::string(t.first) + " at frame " + std::to_string(frame) + " in " +
                                    window.game().runningSceneName());
            }
        }
    }
}

TEST_F(WindowHostTest, MouseAndEscapeDriveTheGameAsTapsAndTheBackKeyDo) {
    // The road on the headless host first (one game per process at a time).
    std::vector<std::string> expected;
    {
        host::GameHost game;
        ASSERT_TRUE(game.boot(gameOptions()));
        game.wait(2);
        for (const Step& s : kRoad) {
            if (s.kind == Step::TAP)
                game.tap(s.x, s.y);
            else
                game.back();
            game.wait(s.seconds);
            expected.push_back(game.hasEnded() ? "ended" : game.runningSceneName());
        }
    }
    host::WindowHost window;
    startGame(window);
    frames(window, host::GameHost::framesFor(2));
    std::vector<std::string> seen;
    for (const Step& s : kRoad) {
        if (s.kind == Step::TAP) {
            const int x = int(480 * s.x / 100), y = int(800 - 800 * s.y / 100);
            pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
            window.frame();
            pushMouse(SDL_MOUSEBUTTONUP, x, y);
            window.frame();
        } else {
            pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
            pushKey(SDL_KEYUP, SDLK_ESCAPE);
            window.frame();
        }
        frames(window, host::GameHost::framesFor(s.seconds));
        seen.push_back(window.game().hasEnded() ? "ended" : window.game().runningSceneName());
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.back(), "ended");  // the menu's back key ends the app
}

TEST_F(WindowHostTest, BackspaceIsTheBackKeyAndADragIsOneTouch) {
    host::WindowHost window;
    startGame(window);
    frames(window, host::GameHost::framesFor(2));
    ASSERT_EQ(window.game().runningSceneName(), "MenuSence");
    // A press, a drag and a release off every button changes nothing.
    pushMouse(SDL_MOUSEBUTTONDOWN, 240, 560);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 600;
    push(motion);
    window.frame();
    pushMouse(SDL_MOUSEBUTTONUP, 300, 600);
    frames(window, 10);
    EXPECT_EQ(window.game().runningSceneName(), "MenuSence");
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    window.frame();
    EXPECT_TRUE(window.game().hasEnded());
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheApp) {
    host::WindowHost window;
    startGame(window);
    frames(window, 4);
    pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(window.runInteractive(), 0);  // returns once the close is seen
    EXPECT_TRUE(window.game().hasEnded());
}

TEST_F(WindowHostTest, MinimisingStopsTheFrameLoopAndRestoringRestartsIt) {
    host::WindowHost window;
    startGame(window);
    frames(window, 4);
    engine::Director* director = engine::Director::getInstance();
    pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    window.frame();
    EXPECT_TRUE(window.isInBackground());
    EXPECT_FALSE(director->isAnimating());
    const unsigned frozen = director->getTotalFrames();
    frames(window, 2);
    EXPECT_EQ(director->getTotalFrames(), frozen);

    pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    frames(window, 3);
    EXPECT_FALSE(window.isInBackground());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_GT(director->getTotalFrames(), frozen);
}

TEST_F(WindowHostTest, TypingReachesTheFocusedEditBoxAndBackspaceDeletesThere) {
    host::WindowHost window;
    startGame(window);
    frames(window, host::GameHost::framesFor(2));
    window.game().tap(91, 52);  // the feedback entry
    frames(window, host::GameHost::framesFor(1.5f));
    ASSERT_EQ(window.game().runningSceneName(), "CommentSence");
    window.game().tap(50, 55);  // the edit box takes the keyboard
    for (const char* piece : {"Hi ", "\xC3\xA9t\xC3\xA9"}) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", piece);
        push(e);
    }
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    window.frame();
    const engine::Node* layer = window.game().runningScene()->getChildren().front();
    engine::RefPtr<engine::EditBox> box;  // held past the scene's end
    for (engine::Node* child : layer->getChildren())
        if (!box) box = dynamic_cast<engine::EditBox*>(child);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), "Hi \xC3\xA9t");  // the line break and one letter deleted
    EXPECT_EQ(window.game().runningSceneName(), "CommentSence");

    // With the keyboard gone (a touch elsewhere) Backspace is the back key again.
    window.game().tap(50, 90);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    frames(window, host::GameHost::framesFor(1.5f));
    EXPECT_EQ(box->getText(), "Hi \xC3\xA9t");
    EXPECT_EQ(window.game().runningSceneName(), "MenuSence");
}

TEST_F(WindowHostTest, F12WritesAPictureOfTheWindowIntoTheShotsFolder) {
    const fs::path dir = fs::temp_directory_path() / ("tunelore-f12-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    host::WindowHost window;
    startGame(window);
    window.setShotsDir(dir.string());
    frames(window, host::GameHost::framesFor(2));
    const engine::Image now = window.game().screenshot();  // the key is seen before the next step
    pushKey(SDL_KEYDOWN, SDLK_F12);
    pushKey(SDL_KEYUP, SDLK_F12);
    window.frame();
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile((dir / "window-1.png").string()));
    expectSameFrame(shot, now, window.rendererName(), "F12 in the menu");
    fs::remove_all(dir);
}

TEST_F(WindowHostTest, AMissingSoundDevicePlaysSilentlyAndSaysSoOnce) {
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    host::WindowHost window;
    const host::HostOptions options = gameOptions();
    std::ostringstream err;
    ASSERT_TRUE(window.open(options, err));
    ASSERT_TRUE(window.boot(options, host::WindowHost::Mode::FAST, err));
    frames(window, host::GameHost::framesFor(2));
    EXPECT_FALSE(window.hasSoundDevice());
    const std::string said = err.str();
    const size_t first = said.find("no sound device");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("no sound device", first + 1), std::string::npos) << said;
    EXPECT_EQ(window.game().runningSceneName(), "MenuSence");
}

// A policy link in a window session goes to the desktop's opener (found on PATH), and the
// session records it as the headless runner does.
TEST_F(WindowHostTest, APolicyLinkGoesToTheDesktopOpener) {
    TempDir dir;
    dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir.file("opened.tmp") + "'\nmv '" +
                                  dir.file("opened.tmp") + "' '" + dir.file("opened") + "'\n");
    ASSERT_EQ(::chmod(dir.file("bin/xdg-open").c_str(), 0755), 0);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (dir.file("bin") + ":" + path).c_str(), 1);
    DeploymentSettings::setOverride(DeploymentSettings::kPolicyHost, "https://policy.example.org");

    host::HostOptions options;
    options.assetsDir = test::assetsDir();  // a fresh installation: the dialog opens
    host::WindowHost window;
    std::ostringstream out, err;
    ASSERT_TRUE(window.open(options, err)) << err.str();
    ASSERT_TRUE(window.boot(options, host::WindowHost::Mode::SCRIPTED, err)) << err.str();
    const host::ScriptParseResult script = host::parseScript("wait 2.5\ntap 44 31\nurls\n");
    ASSERT_TRUE(script.ok);
    (void)window.runScript(script.commands, dir.file("shots"), out, err);
    window.shutdown();
    ::setenv("PATH", path.c_str(), 1);
    DeploymentSettings::reset();

    const std::string url = "https://policy.example.org/html/yszc/yszc_pimoquarel.html";
    EXPECT_NE(out.str().find("url " + url + "\n"), std::string::npos) << out.str();
    for (int i = 0; i < 1000 && !fs::exists(dir.file("opened")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(fileText(dir.file("opened")), url + "\n");
}

// The program as the README runs it: a window with a display (its shots are the window's
// own), headless without one, and it says which.
TEST_F(WindowHostTest, TheProgramOpensAWindowWhereThereIsADisplayAndSaysWhichItDid) {
    const fs::path dir = fs::temp_directory_path() / ("tunelore-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "frames 4\nshot loading\nwait 2\nscene\nshot menu\n";
    auto run = [&](const std::string& env, const std::string& flags, const std::string& name) {
        const std::string command = env + " '" TUNELORE_BIN "' " + flags + " --assets '" + test::assetsDir() +
                                    "' --script '" + (dir / "script.txt").string() + "' --shots '" +
                                    (dir / name).string() + "' > '" + (dir / (name + ".out")).string() + "' 2> '" +
                                    (dir / (name + ".err")).string() + "'";
        return std::system(command.c_str());
    };
    // SDL's X11, D-Bus and GL drivers keep allocations past SDL's shutdown; in a sanitizer
    // build the window program's leak check is left to the in-process tests above.
    ASSERT_EQ(run("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"", "", "window"), 0);
    ASSERT_EQ(run("", "--headless", "headless"), 0);
    ASSERT_EQ(run("env -u DISPLAY -u WAYLAND_DISPLAY", "", "nodisplay"), 0);

    const std::string said = fileText(dir / "window.err");
    const size_t named = said.find("playing in a window (renderer ");
    ASSERT_NE(named, std::string::npos) << said;
    const size_t nameAt = named + std::strlen("playing in a window (renderer ");
    const std::string renderer = said.substr(nameAt, said.find_first_of(",)", nameAt) - nameAt);
    EXPECT_NE(fileText(dir / "nodisplay.err").find("running headless"), std::string::npos)
        << fileText(dir / "nodisplay.err");
    std::string windowOut = fileText(dir / "window.out");
    for (size_t at; (at = windowOut.find("/window/")) != std::string::npos;) windowOut.replace(at, 8, "/headless/");
    EXPECT_EQ(windowOut, fileText(dir / "headless.out"));
    EXPECT_NE(windowOut.find("scene MenuSence"), std::string::npos) << windowOut;

    for (const char* shot : {"loading.png", "menu.png"}) {
        engine::Image window, headless, nodisplay;
        ASSERT_TRUE(window.initWithImageFile((dir / "window" / shot).string())) << shot;
        ASSERT_TRUE(headless.initWithImageFile((dir / "headless" / shot).string())) << shot;
        ASSERT_TRUE(nodisplay.initWithImageFile((dir / "nodisplay" / shot).string())) << shot;
        expectSameFrame(window, headless, renderer, shot);
        EXPECT_EQ(nodisplay.pixels(), headless.pixels()) << shot;
    }
    fs::remove_all(dir);
}

}  // namespace
