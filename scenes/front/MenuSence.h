#pragma once
// MenuSence: the hub. Background, a pulsing start button, an exit button, a turning
// sunshine over three title pictures that pulse one after another, fireworks at random
// places every 0.5 s, and four small pulsing entry buttons (feedback and account deletion
// on the right, privacy policy and user agreement on the left). The exit button and the
// back key leave the app at once. The consent dialogs over it are its base, ConsentDialogs.
#include <map>

#include "scenes/front/ConsentDialogs.h"

namespace engine {
class Sprite;
}

class MenuSence : public ConsentDialogs {
public:
    static engine::Scene* createScene();
    static MenuSence* create();
    ~MenuSence() override;
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void keyback() override;

    // Sunshine and the three title pictures; starts the title chain at picture 1.
    void addTitleSprite();
    // Pulses title picture n once, then hands on to titleMoveCallback.
    void titleMove(int n);
    // Picture 3 hands back to picture 1, any other to the next.
    void titleMoveCallback(engine::Node* node);

    // The menu's own forms of the shared utilities.
    void rotate(engine::Node* node) { rotateForever(node, kRotationSeconds); }
    void scaleBigToSmallRepeat(engine::Sprite* sprite);

    std::string getClassName() const override { return "MenuSence"; }

    static constexpr float kRotationSeconds = 2.0f;

private:
    engine::Sprite* exitButton = nullptr;
    engine::Sprite* startButton = nullptr;
    std::map<int, engine::Sprite*> titleSprites;
    engine::Sprite* commentButton = nullptr;
    engine::Sprite* delAccountButton = nullptr;
};
