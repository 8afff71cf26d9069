/*
 * Holds the scene switch, the input queue and the frame step that ties the subsystems together.
 * Scene replacements, input and tasks from other threads are stored when asked for and acted on
 * inside mainLoop(), so they take effect at a fixed place in the frame. running_, next_ and the
 * entries of touches_ each carry a reference that has to be released once when dropped. The task
 * list is guarded by a mutex; the rest belongs to the main thread.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <mutex>

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/event/Touch.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {
Director* gDirector = nullptr;

// Work that other threads hand to the main thread.
std::mutex gTasksMutex;
std::vector<std::function<void()>> gTasks;
}  // namespace

Director* Director::getInstance() {
    if (!gDirector) gDirector = new Director;
    return gDirector;
}

Director* Director::peekInstance() { return gDirector; }

void Director::destroyInstance() {
    if (!gDirector) return;
    // gDirector stays set during the teardown, so scene exit code that calls getInstance() reaches
    // this director instead of making a second one.
    Director* d = gDirector;
    // Requests in flight are cancelled and their callbacks dropped before scenes go.
    HttpClient::destroyInstance();
    if (d->running_) {
        if (d->running_->isRunning()) d->running_->onExit();
        d->running_->cleanup();
        d->running_->release();
        d->running_ = nullptr;
    }
    if (d->next_) {
        d->next_->release();
        d->next_ = nullptr;
    }
    for (auto& t : d->touches_) t.second->release();
    d->touches_.clear();
    // Pooled objects go before the caches do; the second drain releases whatever was pooled while
    // the caches were being destroyed.
    AutoreleasePool::shared().drain();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    AutoreleasePool::shared().drain();
    if (d->view_) d->view_->release();
    d->view_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(gTasksMutex);
        gTasks.clear();
    }
    delete d;
    gDirector = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const { return view_ ? view_->getFrameSize() : Size(480, 800); }

// Mirrors y within the window height, which is its own inverse: at height 800, 100 becomes 700 and
// 700 becomes 100.
Vec2 Director::convertToGL(const Vec2& p) const { return Vec2(p.x, getWinSize().height - p.y); }

Vec2 Director::convertToUI(const Vec2& p) const { return Vec2(p.x, getWinSize().height - p.y); }

void Director::runWithScene(Scene* scene) {
    // Only the first scene starts this way, at once and without waiting for a frame; while a scene
    // is running the call is ignored.
    if (!scene || running_) return;
    replaceScene(scene);
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == next_) return;
    scene->retain();
    // The latest request wins: a scene asked for earlier and still pending loses its reference
    // without having been entered.
    if (next_) next_->release();
    next_ = scene;
}

void Director::applyPendingScene() {
    if (!next_) return;
    Scene* next = next_;
    // Cleared before the exit and enter hooks run, so a replaceScene() made inside one of them
    // stays pending for the next frame.
    next_ = nullptr;
    Scene* old = running_;
    const bool intoTransition = next->isTransition();
    const bool outOfTransition = old && old->isTransition();
    if (old) {
        // A transition takes over the old scene and ends it itself.
        if (!intoTransition || outOfTransition) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
        // When a transition takes over, the old scene survives this release through the reference
        // the transition took in initWithDuration().
        old->release();
    }
    running_ = next;  // keeps the reference replaceScene took
    // A scene arriving from its transition was already entered by it, so here it only gets
    // onEnterTransitionDidFinish().
    if (!next->isRunning()) next->onEnter();
    if (!intoTransition) next->onEnterTransitionDidFinish();
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& viewPoint) {
    input_.push_back({InputEvent::Kind::TOUCH, phase, id, viewPoint, KeyCode::KEY_NONE, false, false, {}});
}

void Director::queueKey(KeyCode code, bool pressed, bool repeat) {
    input_.push_back({InputEvent::Kind::KEY, TouchPhase::BEGAN, 0, Vec2(), code, pressed, repeat, {}});
}

void Director::queueText(const std::string& utf8) {
    if (utf8.empty()) return;
    input_.push_back({InputEvent::Kind::TEXT, TouchPhase::BEGAN, 0, Vec2(), KeyCode::KEY_NONE, false, false, utf8});
}

void Director::deliverKey(const InputEvent& e) {
    if (e.key != KeyCode::KEY_BACKSPACE) {
        if (!e.repeat) eventDispatcher_->dispatchKey(e.key, e.pressed);
        return;
    }
    // Backspace: a deletion while a text target has focus, else the back key.
    if (e.pressed) {
        if (eventDispatcher_->dispatchDeleteBackward()) return;
        if (e.repeat || backspaceIsBack_) return;
        // Remembers the role chosen at the press, so that the release reports KEY_BACK only if the
        // press did, even when the text focus changed in between.
        backspaceIsBack_ = true;
        eventDispatcher_->dispatchKey(KeyCode::KEY_BACK, true);
        return;
    }
    if (!backspaceIsBack_) return;
    backspaceIsBack_ = false;
    eventDispatcher_->dispatchKey(KeyCode::KEY_BACK, false);
}

void Director::deliverInput() {
    std::vector<InputEvent> events;
    // Input queued by a handler lands in the emptied input_ and waits for the next frame, leaving
    // this loop's list untouched.
    events.swap(input_);
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::KEY) {
            deliverKey(e);
            continue;
        }
        if (e.kind == InputEvent::Kind::TEXT) {
            eventDispatcher_->dispatchText(e.text);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& t) { return t.first == e.id; });
        if (e.phase == TouchPhase::BEGAN) {
            if (it != touches_.end()) continue;  // already down
            // The reference from new belongs to touches_ until the touch ends or the director is
            // destroyed.
            auto* touch = new Touch(e.id, e.point);
            touches_.emplace_back(e.id, touch);
            eventDispatcher_->dispatchTouch(TouchPhase::BEGAN, touch);
            continue;
        }
        if (it == touches_.end()) continue;
        Touch* touch = it->second;
        touch->moveTo(e.point);
        // The touch is forgotten before the handlers run, but the object lives through the
        // dispatch because its reference is released only afterwards.
        if (e.phase != TouchPhase::MOVED) touches_.erase(it);
        eventDispatcher_->dispatchTouch(e.phase, touch);
        if (e.phase != TouchPhase::MOVED) touch->release();
    }
}

void Director::runOnMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(gTasksMutex);
    gTasks.push_back(std::move(task));
}

void Director::deliverMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers just the swap. A task may therefore call runOnMainThread() without
        // deadlocking; what it adds runs in the next frame.
        std::lock_guard<std::mutex> lock(gTasksMutex);
        tasks.swap(gTasks);
    }
    for (auto& task : tasks) task();
}

void Director::buildRenderQueue(RenderQueue& queue) const {
    if (running_) running_->visit(queue, AffineTransform::identity(), 1.0f);
}

void Director::mainLoop(float dt) {
    if (ended_) return;
    applyPendingScene();
    deliverInput();
    AudioEngine::getInstance()->update(dt);
    // Actions advance before scheduled callbacks, and both before drawing, so the frame shows
    // their results.
    actionManager_->update(dt);
    scheduler_->update(dt);
    TextureCache::getInstance()->deliverCompleted();
    if (HttpClient* http = HttpClient::peekInstance()) http->deliverCompleted();
    deliverMainThreadTasks();
    if (frameRenderer_) {
        // One queue for every frame: its storage stays, so a frame allocates none.
        if (!frameQueue_) frameQueue_ = std::make_unique<RenderQueue>();
        frameQueue_->clear();
        buildRenderQueue(*frameQueue_);
        frameRenderer_(*frameQueue_);
        frameQueue_->clear();  // the frame's textures are not held past it
    }
    totalTime_ += dt;
    ++totalFrames_;
    // Drained last, so objects autoreleased during this frame stay usable through its callbacks
    // and rendering.
    AutoreleasePool::shared().drain();
}

}  // namespace engine
