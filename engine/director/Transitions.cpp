/*
 * Plays the change between two scenes as a scene of its own. Creation captures the director's
 * running scene as the outgoing one, so a transition has to be created while that scene is still
 * running. Once entered, it starts the incoming scene, counts time in a per-frame callback and
 * draws both scenes by a progress from 0 to 1. finish() ends the outgoing scene and hands the
 * incoming one to the director, which removes the transition in the next frame.
 */
#include "engine/director/Transitions.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/RenderQueue.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    Scene::init();
    duration_ = std::max(0.0f, duration);
    in_ = scene;
    if (in_) in_->retain();
    out_ = Director::getInstance()->getRunningScene();
    if (out_) out_->retain();
    // Without an incoming scene the creation fails; makeTransition() deletes the object, and the
    // destructor gives back the outgoing scene.
    return in_ != nullptr;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    return duration_ > 0 ? float(std::min(1.0, elapsed_ / duration_)) : 1.0f;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Both scenes run during the transition; the director left the outgoing one running.
    if (in_ && !in_->isRunning()) in_->onEnter();
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ + 1e-6 >= duration_) finish();
        },
        0, "transition");
}

void TransitionScene::finish() {
    // Guards against ending the outgoing scene and requesting the switch twice.
    if (finished_) return;
    finished_ = true;
    unschedule("transition");
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    // The switch is only queued, so this frame is still drawn by the transition, at progress 1.
    Director::getInstance()->replaceScene(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Ended early (the director went away): the outgoing scene still has to go.
    if (out_ && out_->isRunning()) out_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
}

void TransitionScene::visit(RenderQueue& queue, const AffineTransform& parentTransform, float) {
    drawScenes(queue, parentTransform, getProgress());
}

void TransitionScene::drawScene(Scene* scene, RenderQueue& queue, const AffineTransform& transform, float opacity) {
    if (scene) scene->visit(queue, transform, opacity);
}

void TransitionScene::drawBlack(RenderQueue& queue, const AffineTransform& base, float alpha) {
    DrawCommand cmd;
    cmd.size = getContentSize();
    cmd.transform = base;
    // Clamped before the cast, as a byte cannot hold values outside 0 to 255; adding 0.5 rounds,
    // so alpha 0.5 gives 128.
    cmd.color = Color4B(0, 0, 0, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f));
    queue.add(std::move(cmd));
}

AffineTransform TransitionScene::aboutCentre(float sx, float sy, float degrees) const {
    const Size& s = getContentSize();
    // Read from right to left: the centre moves to the origin, the scene is scaled and rotated
    // there, then moved back. For 480 x 800 the centre is (240, 400).
    return AffineTransform::translation(s.width / 2, s.height / 2) * AffineTransform::rotation(degrees) *
           AffineTransform::scaling(sx, sy) * AffineTransform::translation(-s.width / 2, -s.height / 2);
}

namespace {
template <typename T>
T* makeTransition(float duration, Scene* scene) {
    auto* t = new T;
    if (!t->initWith(duration, scene)) {
        // Deleted directly because the object has not been handed to the pool yet.
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}
}  // namespace

// The local Made type gives the template a public initWith() through which it reaches
// initWithDuration().
#define TUNELORE_TRANSITION_CREATE(Class)                                         \
    Class* Class::create(float duration, Scene* scene) {                          \
        struct Made : Class {                                                     \
            bool initWith(float d, Scene* s) { return initWithDuration(d, s); }   \
        };                                                                        \
        return makeTransition<Made>(duration, scene);                             \
    }

TUNELORE_TRANSITION_CREATE(TransitionFade)
TUNELORE_TRANSITION_CREATE(TransitionFadeDown)
TUNELORE_TRANSITION_CREATE(TransitionRotoZoom)
TUNELORE_TRANSITION_CREATE(TransitionSplitCols)
TUNELORE_TRANSITION_CREATE(TransitionFlipX)
TUNELORE_TRANSITION_CREATE(TransitionSlideInL)
TUNELORE_TRANSITION_CREATE(TransitionSlideInR)
#undef TUNELORE_TRANSITION_CREATE

void TransitionFade::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    // Black covers the old scene up to the middle and then lifts off the new one: alpha is 0.5 at
    // t = 0.25, 1 at 0.5 and 0.5 again at 0.75.
    if (t < 0.5f) {
        drawScene(getOutScene(), queue, base);
        drawBlack(queue, base, t * 2);
    } else {
        drawScene(getInScene(), queue, base);
        drawBlack(queue, base, (1 - t) * 2);
    }
}

void TransitionFadeDown::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    const Size& s = getContentSize();
    drawScene(getInScene(), queue, base);
    // The old scene keeps its lower part, so the new one beneath appears from the top down. At
    // height 800 and t = 0.25 the lowest 600 units remain.
    const Rect keep = base.applyToRect(Rect(0, 0, s.width, s.height * (1 - t)));
    queue.pushClip(keep);
    drawScene(getOutScene(), queue, base);
    queue.popClip();
}

void TransitionRotoZoom::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    if (t < 0.5f) {
        // The old scene shrinks to nothing over one full turn: at t = 0.25 it has half its size
        // and is turned 180 degrees. The new one grows back the same way and ends upright at t =
        // 1.
        const float k = 1 - t * 2;
        drawScene(getOutScene(), queue, base * aboutCentre(k, k, 720 * t));
    } else {
        const float k = (t - 0.5f) * 2;
        drawScene(getInScene(), queue, base * aboutCentre(k, k, -720 * (1 - t)));
    }
}

void TransitionSplitCols::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    const Size& s = getContentSize();
    constexpr int kColumns = 3;
    Scene* scene = t < 0.5f ? getOutScene() : getInScene();
    // Rises to the full height at t = 0.5, where the columns have left the view and the scenes can
    // be swapped unseen. At height 800 and t = 0.25 it is 400.
    const float shift = (t < 0.5f ? t * 2 : (1 - t) * 2) * s.height;
    for (int i = 0; i < kColumns; ++i) {
        const float x = s.width * float(i) / kColumns;
        const float dy = (i % 2 == 0) ? shift : -shift;
        // The clip uses base without the shift, so each strip stays in its column while the scene
        // slides behind it; the outer columns go one way, the middle one the other.
        queue.pushClip(base.applyToRect(Rect(x, 0, s.width / kColumns, s.height)));
        drawScene(scene, queue, base * AffineTransform::translation(0, dy));
        queue.popClip();
    }
}

void TransitionFlipX::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    // The cosine falls from 1 to 0 by the middle and is negative after it, hence -k below, which
    // keeps the new scene from being mirrored. At t = 0.75, k is about -0.71 and the scale 0.71.
    const float k = std::cos(float(M_PI) * t);
    if (t < 0.5f)
        drawScene(getOutScene(), queue, base * aboutCentre(k, 1, 0));
    else
        drawScene(getInScene(), queue, base * aboutCentre(-k, 1, 0));
}

void TransitionSlideInL::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    const float w = getContentSize().width;
    // Both scenes move right with their edges touching: at width 480 and t = 0.25 the old one is
    // at 120 and the new one at -360.
    drawScene(getOutScene(), queue, base * AffineTransform::translation(w * t, 0));
    drawScene(getInScene(), queue, base * AffineTransform::translation(-w * (1 - t), 0));
}

void TransitionSlideInR::drawScenes(RenderQueue& queue, const AffineTransform& base, float t) {
    const float w = getContentSize().width;
    // The mirror image: at width 480 and t = 0.25 the old scene is at -120 and the new one at 360.
    drawScene(getOutScene(), queue, base * AffineTransform::translation(-w * t, 0));
    drawScene(getInScene(), queue, base * AffineTransform::translation(w * (1 - t), 0));
}

}  // namespace engine
