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
    // Hands a URL to the platform browser; false when the host has no browser.
    bool openURL(const std::string& url);
    static void setOpenURLHandler(std::function<bool(const std::string&)> handler);
    std::string getVersion() const { return "1.0"; }
    std::string getCurrentLanguageCode() const { return "en"; }
};

}  // namespace engine
