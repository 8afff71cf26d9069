#pragma once
// AppDelegate: the game's application object. At launch it loads the text table, makes
// sure a view exists, sets 40 frames a second and runs the loading scene. Going to the
// background stops the frame loop (music is left to the platform); coming back restarts it.
#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
