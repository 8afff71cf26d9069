#pragma once
// SceneLayer: the skeleton every screen of the game is built on, written once.
// A screen is one layer class inside an engine scene, laid out in init() by the layout
// rule (positions in percent of the window, scale factors against the 480 x 800 design
// canvas), driven by a one-by-one touch listener, a key listener for the back key and a
// scheduled update. The animation utilities the screens share live here too; each screen
// class keeps its own names for them as thin entry points where they differ.
// Main thread only.
#include <new>
#include <string>

#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {
class Animation;
class Label;
class Sprite;
}  // namespace engine

// One element of a screen's layout table: a picture, where it stands (% of the window),
// its scale factor (separate x and y factors where scaleY is set), its z-order, and how it
// is made. A scene keeps its elements in a table near the top of its file, in the order
// the screen adds them, and adds each with addElement().
struct Element {
    enum Flags : unsigned {
        kFromCache = 1u << 0,  // taken from the texture cache (else loaded on first use)
        kUniform = 1u << 1,    // one scale, W / 480 * scale, for both axes
        kAntiAlias = 1u << 2,  // linear filtering of the picture's texture
        kHidden = 1u << 3,     // added invisible
    };
    const char* picture;
    float x, y;
    float scale;
    int z = 0;
    unsigned flags = 0;
    float scaleY = 0;  // when not 0, the y factor (scale is then the x factor)
};

class SceneLayer : public engine::Layer {
public:
    // Every scene switch of the game runs its transition over this many seconds.
    static constexpr float kTransitionSeconds = 1.0f;

    // The skeleton's create(): allocates without throwing, runs init(), and hands the
    // layer to the autorelease pool; null when allocation or init() fails.
    template <typename T>
    static T* createLayer() {
        T* layer = new (std::nothrow) T();
        if (!layer) return nullptr;
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    // The skeleton's createScene(): an engine scene whose only child is the layer (none
    // when create() failed).
    template <typename T>
    static engine::Scene* createSceneWith() {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = T::create()) scene->addChild(layer);
        return scene;
    }

    // ---- input, bound by registerListeners() ----
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The back key (code 6) does what keyback() does; other keys are ignored.
    virtual void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    virtual void keyback() {}

    // ---- the animation utilities ----
    // rand() % (b - a + 1) + a; callers pass a <= b.
    static int range_random(int a, int b);
    // Repeat forever: a blink of 1.0 s with 2 blinks.
    static void blink(engine::Node* node);
    // Repeat forever: rotate by 180 degrees over `secondsPerHalfTurn`.
    static void rotateForever(engine::Node* node, float secondsPerHalfTurn);
    // The pulse: repeat forever scale-by 1.1 over 0.6 s and its reverse.
    static void scaleBigToSmallRepeat(engine::Node* node);
    // A one-shot frame animation of "<prefix>1.png".."<prefix>N.png" at a place (z 3);
    // the sprite removes itself at the end.
    void runAnimOnce(const char* prefix, int frameCount, float xPercent, float yPercent, float scale, float delay);
    // The same, looping and returning to the first frame; the sprite stays. Returns it.
    engine::Sprite* runAnimRepeatForever(const char* prefix, int frameCount, float xPercent, float yPercent,
                                         float scale, float delay);

protected:
    // Stores the window size; call first in init() after the layer's own init.
    void readWindowSize();
    // The layout rule.
    engine::Vec2 percentPoint(float xPercent, float yPercent) const;
    void placeNode(engine::Node* node, float xPercent, float yPercent, float scale) const;
    void placeNodeUniform(engine::Node* node, float xPercent, float yPercent, float scale) const;
    // Registers the touch and key listeners with scene-graph priority on this layer.
    void registerListeners();
    // The touch point in scene coordinates.
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    // Bounding box hit test, with or without the visibility condition.
    static bool hits(const engine::Node* node, const engine::Vec2& point, bool mustBeVisible);

    // Makes the element's sprite, places it by the layout rule and adds it to the layer.
    engine::Sprite* addElement(const Element& element);

public:
    // The front scenes' button sound: "ef_btn.mp3" while the sound switch is on.
    static void playButtonSound();
    // The effect every scene plays, loop off, pitch 1.0, pan 0.0, gain 1.0.
    static void playEffect(const char* file);
    // Stops whatever music plays (its data stays loaded) and plays `file` on the music
    // channel, at `volume` first when one is given (0..1).
    static void restartMusic(const char* file, bool loop, float volume = -1);
    // The front scenes' music rule: restartMusic, looped, only while the sound switch is on.
    static void startSceneMusic(const char* file, float volume = -1);

    // A frame animation of "<prefix>1.png".."<prefix>N.png", `delay` seconds a frame,
    // returning to the first frame at its end or not.
    static engine::Animation* frameAnimation(const char* prefix, int frameCount, float delay, bool restoreFirstFrame);

    // Numbered file and key names: "%s%d%s" of prefix, number and suffix, at any length.
    static std::string numberedName(const char* prefix, int number, const char* suffix = ".png");

protected:
    engine::Size winSize;
};
