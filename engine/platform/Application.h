#pragma once
// Application: the game's application object as the engine drives it. The host creates
// the view, then calls run(), which asks for the context attributes and launches the game;
// afterwards it calls the background / foreground callbacks as the app leaves and regains
// the screen. One application exists at a time; getInstance() is the latest constructed.
// Main thread only.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    // Application objects alive now (one, in a sound program).
    static int getLiveCount();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initGLContextAttrs() {}

    // initGLContextAttrs, then applicationDidFinishLaunching; its result.
    bool run();

    void setAnimationInterval(float seconds);
    // Hands an http or https URL to the platform browser through the host's handler. False
    // when the URL is refused (any other scheme, no host, a space or control character;
    // logged once a run, since addresses come from settings files) or when the host has no
    // browser. Never waits for the browser.
    bool openURL(const std::string& url);
    // Whether openURL accepts `url`: "http://" or "https://" (any case), a host, and no
    // space or control character.
    static bool isOpenableURL(const std::string& url);
    // The host's browser: called with each accepted URL; its result is openURL's.
    static void setOpenURLHandler(std::function<bool(const std::string&)> handler);
    std::string getVersion() const { return "1.0"; }
    std::string getCurrentLanguageCode() const { return "en"; }
};

}  // namespace engine
