// The director: scene switches with and without transitions, the scheduler's intervals,
// and the order of touch handling.
#include <gtest/gtest.h>

#include "engine/director/Scheduler.h"
#include "engine/director/Transitions.h"
#include "engine/event/EventDispatcher.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

class DirectorTest : public EngineTest {};

// Counts its living instances, so a test can tell the frame in which the director lets go of a
// scene.
struct Tracked : Scene {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* make() {
        auto* s = new Tracked;
        s->init();
        // An autoreleased scene dies at a pool drain unless something retains it, so the tests
        // hand it to the director before running a frame.
        s->autorelease();
        return s;
    }
};
int Tracked::alive = 0;

}  // namespace

TEST_F(DirectorTest, AReplacedSceneIsDestroyedAtTheNextFrame) {
    Tracked* first = Tracked::make();
    Director::getInstance()->replaceScene(first);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    Director::getInstance()->replaceScene(Scene::create());
    // replaceScene only notes the switch; the old scene lives on until the next frame carries it
    // out.
    EXPECT_EQ(Tracked::alive, 1);
    frames(1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(DirectorTest, EveryTransitionLastsOneSecondThenTheOldSceneIsGone) {
    using Make = TransitionScene* (*)(Scene*);
    // A lambda converts to a function pointer only if the return types match exactly, so each one
    // names TransitionScene* instead of the class it creates.
    const Make makers[] = {
        [](Scene* s) -> TransitionScene* { return TransitionFade::create(1.0f, s); },
        [](Scene* s) -> TransitionScene* { return TransitionFadeDown::create(1.0f, s); },
        [](Scene* s) -> TransitionScene* { return TransitionRotoZoom::create(1.0f, s); },
        [](Scene* s) -> TransitionScene* { return TransitionSplitCols::create(1.0f, s); },
        [](Scene* s) -> TransitionScene* { return TransitionFlipX::create(1.0f, s); },
        [](Scene* s) -> TransitionScene* { return TransitionSlideInL::create(1.0f, s); },
        [](Scene* s) -> TransitionScene* { return TransitionSlideInR::create(1.0f, s); },
    };
    for (Make make : makers) {
        Tracked* old = Tracked::make();
        Director::getInstance()->replaceScene(old);
        frames(1);
        // A plain Scene, so the one left running from the last round does not disturb the Tracked
        // count.
        Scene* next = Scene::create();
        Director::getInstance()->replaceScene(make(next));
        frames(1);
        EXPECT_TRUE(Director::getInstance()->getRunningScene()->isTransition());
        EXPECT_TRUE(next->isRunning());
        // With the frame above this makes 40, one second at 0.025 s a frame. The two further
        // frames below let the transition finish and the director switch to next.
        frames(39);
        EXPECT_EQ(Tracked::alive, 1) << "the old scene shows until the end";
        frames(2);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
        EXPECT_EQ(Tracked::alive, 0);
    }
}

TEST_F(DirectorTest, ScheduledCallbacksFireAtTheirOwnIntervals) {
    Node* node = Node::create();
    scene->addChild(node);
    int halfSecond = 0, twoSeconds = 0, everyFrame = 0;
    node->schedule([&](float) { ++halfSecond; }, 0.5f, "half");
    node->schedule([&](float) { ++twoSeconds; }, 2.0f, "two");
    node->schedule([&](float) { ++everyFrame; }, 0, "frame");
    // 160 frames are 4 s: 4 / 0.5 = 8 calls, 4 / 2 = 2 calls, and interval 0 means one call a
    // frame.
    frames(40 * 4);
    EXPECT_EQ(halfSecond, 8);
    EXPECT_EQ(twoSeconds, 2);
    EXPECT_EQ(everyFrame, 160);
    node->removeFromParent();
    frames(40);
    EXPECT_EQ(halfSecond, 8) << "a removed node's callbacks stop";
}

TEST_F(DirectorTest, TouchesGoToTheTopmostListenerFirst) {
    std::vector<std::string> order;
    auto listen = [&](Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // order is captured by reference because the test reads it later; name and claim are
        // copied, as they end with the call to listen.
        l->onTouchBegan = [&order, name, claim](Touch*, Event*) {
            order.push_back(name + ":began");
            return claim;
        };
        l->onTouchEnded = [&order, name](Touch*, Event*) { order.push_back(name + ":ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    Node* below = Node::create();
    Node* above = Node::create();
    Node* back = Node::create();
    scene->addChild(above, 2);
    scene->addChild(below, 1);
    scene->addChild(back, -1);
    // below registers before above, so registration order would give the wrong result; the z
    // orders 2, 1 and -1 decide. Only back swallows touches, and as the last in line it has no
    // listener left to cut off.
    listen(below, "below", true, false);
    listen(above, "above", true, false);
    listen(back, "back", true, true);
    // Both phases wait in the queue and are delivered in one frame, the begin to all three
    // listeners before the end to any.
    Director::getInstance()->queueTouch(TouchPhase::BEGAN, 0, Vec2(10, 10));
    Director::getInstance()->queueTouch(TouchPhase::ENDED, 0, Vec2(10, 10));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"above:began", "below:began", "back:began", "above:ended",
                                               "below:ended", "back:ended"}));
}

TEST_F(DirectorTest, NoInputReachesScenesDuringATransition) {
    int touches = 0;
    Scene* next = Scene::create();
    Node* node = Node::create();
    next->addChild(node);
    auto* l = EventListenerTouchOneByOne::create();
    // The comma counts the touch first and then returns true to claim it.
    l->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next));
    frames(1);
    Director::getInstance()->queueTouch(TouchPhase::BEGAN, 0, Vec2(10, 10));
    frames(1);
    EXPECT_EQ(touches, 0);
    // 43 frames have now passed since the switch, beyond the 40 of the transition. The next touch
    // takes id 1 because touch 0 was never ended.
    frames(41);
    Director::getInstance()->queueTouch(TouchPhase::BEGAN, 1, Vec2(10, 10));
    frames(1);
    EXPECT_EQ(touches, 1);
}
