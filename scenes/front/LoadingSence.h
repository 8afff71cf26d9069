#pragma once
// LoadingSence: the first scene. Shows the menu background, a loading text and a
// percentage, loads every shared picture into the texture cache in the background, and
// switches to the main menu (without a transition) when the last one has arrived.
// The back key does nothing here.
#include <string>

#include "core/SceneLayer.h"

namespace engine {
class Label;
class Texture2D;
}  // namespace engine

class LoadingSence : public SceneLayer {
public:
    // Games offered by the game selection, and its list pictures "gatebg_1.png".."gatebg_4.png".
    static int objNum;

    static engine::Scene* createScene();
    static LoadingSence* create();
    ~LoadingSence() override;
    bool init() override;

    // One call per picture of the list, on the main thread; texture null when it failed.
    void loadingCallBack(engine::Texture2D* texture);
    // The background preparation step, run on a detached thread when loading ends.
    static void preDBThread();

    // Utilities for data files shipped among the assets.
    static bool isFileExistInWritablePath(const std::string& fileName);
    static bool copyFileToWritablePath(const std::string& fileName);

    // The pictures loaded, in load order.
    static std::vector<std::string> pictureList();

    std::string getClassName() const override { return "LoadingSence"; }

private:
    engine::Label* loadingLabel = nullptr;
    engine::Label* percentLabel = nullptr;
    int totalCount = 0;
    int loadedCount = 0;
};
