#pragma once
// Director: runs one scene at a time and the frame loop. The host calls mainLoop(dt) once
// a frame while isAnimating(); a frame does, in order: switch to the scene asked for last
// frame, deliver queued input (touches, keys, typed text), advance the audio clock, tick
// the scheduler and the actions, deliver finished background work (texture loads, HTTP
// responses, main-thread tasks), render when a renderer wants every frame, drain the
// autorelease pool. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

class ActionManager;
class GLView;
class RenderQueue;
class Scene;
class Scheduler;
class Touch;

class Director {
public:
    static Director* getInstance();
    // The director if one exists (null after destroyInstance), without making one.
    static Director* peekInstance();
    // Ends the running scene and every subsystem; the next getInstance() starts afresh
    // (a new process, as far as the game can tell).
    static void destroyInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    Size getWinSize() const;
    // View (origin top left) to scene coordinates (origin bottom left), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& scenePoint) const;

    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame; a transition scene plays first.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // True between a replaceScene and the frame that performs it.
    bool isSwitchPending() const { return next_ != nullptr; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // Asks the app to end; the host ends the process loop when it sees it.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    void mainLoop(float dt);
    double getTotalTime() const { return totalTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }

    // ---- input, queued by the host and delivered at the next frame ----
    void queueTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    // KEY_BACKSPACE deletes a character in the focused text target; with no target focused
    // at the press it is the back key (press and release). A repeated press (key held)
    // deletes again and is otherwise dropped.
    void queueKey(KeyCode code, bool pressed, bool repeat = false);
    // Typed UTF-8 text ("\n" for a line break) for the text target that has focus when the
    // frame delivers it; dropped when none has.
    void queueText(const std::string& utf8);

    // ---- background work handed to the main thread (any thread may call) ----
    void runOnMainThread(std::function<void()> task);

    // The draw commands of the running scene as it stands.
    void buildRenderQueue(RenderQueue& queue) const;
    // Called with each frame's queue (window host); none in headless runs.
    void setFrameRenderer(std::function<void(const RenderQueue&)> renderer) { frameRenderer_ = std::move(renderer); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

private:
    Director();
    ~Director();
    void applyPendingScene();
    void deliverInput();
    void deliverMainThreadTasks();

    struct InputEvent {
        enum class Kind { TOUCH, KEY, TEXT } kind;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool pressed;
        bool repeat;
        std::string text;
    };
    void deliverKey(const InputEvent& e);

    GLView* view_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ended_ = false;
    double totalTime_ = 0;
    unsigned totalFrames_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::vector<InputEvent> input_;
    std::vector<std::pair<int, Touch*>> touches_;
    bool backspaceIsBack_ = false;  // the held Backspace went out as the back key
    std::function<void(const RenderQueue&)> frameRenderer_;
    std::unique_ptr<RenderQueue> frameQueue_;
};

}  // namespace engine
