#pragma once
// Scene transitions: a transition scene shows the outgoing and the incoming scene over
// its duration, then the director runs the incoming scene and the outgoing one is
// destroyed. No input reaches either scene meanwhile.
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderQueue& queue, const AffineTransform& parentTransform, float parentOpacity) override;
    std::string getClassName() const override { return "TransitionScene"; }

protected:
    bool initWithDuration(float duration, Scene* scene);
    // Draws both scenes at progress t.
    virtual void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) = 0;
    void drawScene(Scene* scene, RenderQueue& queue, const AffineTransform& transform, float opacity = 1);
    void drawBlack(RenderQueue& queue, const AffineTransform& base, float alpha);
    // The transform that scales (sx, sy) and rotates about the window centre.
    AffineTransform aboutCentre(float sx, float sy, float degrees) const;

private:
    void finish();
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 1;
    double elapsed_ = 0;
    bool finished_ = false;
};

// Fades to black, then the new scene fades in.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionFade"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

// The old scene goes from the top down, uncovering the new one.
class TransitionFadeDown : public TransitionScene {
public:
    static TransitionFadeDown* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionFadeDown"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

// The old scene spins away shrinking; the new one spins in growing.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionRotoZoom"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

// The old scene splits into columns that move up and down out of the window; the new one
// comes in the same way.
class TransitionSplitCols : public TransitionScene {
public:
    static TransitionSplitCols* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionSplitCols"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

// The old scene turns about the vertical axis; the new one turns in.
class TransitionFlipX : public TransitionScene {
public:
    static TransitionFlipX* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionFlipX"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

// The new scene slides in from the left edge, pushing the old one out to the right.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionSlideInL"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

// The new scene slides in from the right edge, pushing the old one out to the left.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);
    std::string getClassName() const override { return "TransitionSlideInR"; }

protected:
    void drawScenes(RenderQueue& queue, const AffineTransform& base, float t) override;
};

}  // namespace engine
