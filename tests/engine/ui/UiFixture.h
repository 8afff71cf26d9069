#pragma once
// A bare engine with a 480 x 800 scene for the widget tests, touches given in scene
// coordinates, and a listener on a node under everything that records what reaches it.
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/texture/TextureCache.h"
#include "tests/engine/EngineFixture.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ground = engine::Node::create();
        scene->addChild(ground, -10);
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            groundHeard.push_back("began");
            return true;
        };
        l->onTouchEnded = [this](engine::Touch*, engine::Event*) { groundHeard.push_back("ended"); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, ground);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::TextureCache::destroyInstance();
    }
    // Scene coordinates (origin bottom left) to the view's (origin top left).
    static engine::Vec2 view(float x, float y) { return engine::Vec2(x, 800 - y); }
    void touchBegin(float x, float y) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::BEGAN, 0, view(x, y));
        frames(1);
    }
    void touchMove(float x, float y) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::MOVED, 0, view(x, y));
        frames(1);
    }
    void touchEnd(float x, float y) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::ENDED, 0, view(x, y));
        frames(1);
    }
    void tap(float x, float y) {
        touchBegin(x, y);
        touchEnd(x, y);
    }
    // A straight drag in `steps` moves of one frame each.
    void drag(float x1, float y1, float x2, float y2, int steps) {
        touchBegin(x1, y1);
        for (int i = 1; i <= steps; ++i) touchMove(x1 + (x2 - x1) * float(i) / float(steps), y1 + (y2 - y1) * float(i) / float(steps));
        touchEnd(x2, y2);
    }

    engine::Node* ground = nullptr;
    std::vector<std::string> groundHeard;
};
