// Actions as the game uses them: timing on the frame clock, composition, and the actions
// that change visibility, frames or the scene graph.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/texture/Texture2D.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {
class ActionsTest : public EngineTest {};

// A texture the test keeps (the autorelease pool drains every frame).
RefPtr<Texture2D> solidTexture(uint8_t shade) {
    auto* t = new Texture2D;
    // 4 x 4 pixels of 4 bytes each, 64 bytes in all, every one set to the same shade.
    std::vector<uint8_t> px(4 * 4 * 4, shade);
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), 4, 4));
    RefPtr<Texture2D> kept(t);
    // The RefPtr holds its own reference, so the one from new is given back here. The caller's
    // pointer is then the only owner and the texture goes away with it.
    t->release();
    return kept;
}
}  // namespace

TEST_F(ActionsTest, AnIntervalEndsAfterItsDurationInWholeFrames) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(1.0f, Vec2(100, 40)));
    // At 0.025 s a frame, 1 s takes 40 frames, so 20 frames are half the way and x is 50.
    frames(20);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    frames(20);
    EXPECT_EQ(node->getPosition(), Vec2(100, 40));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, APulseReturnsToItsScaleEveryRound) {
    Node* node = Node::create();
    node->setScale(2.0f, 3.0f);
    scene->addChild(node);
    ScaleBy* grow = ScaleBy::create(0.6f, 1.1f);
    node->runAction(RepeatForever::create(Sequence::create(grow, grow->reverse())));
    // 0.6 s are 24 frames, after which 2.0 and 3.0 have grown by 1.1 to 2.2 and 3.3. The way back
    // takes another 24.
    frames(24);  // top of the first round
    EXPECT_NEAR(node->getScaleX(), 2.2f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 3.3f, 1e-4);
    // 24 + 216 = 240 frames, or 5 full rounds of 48. Each round must start from the original
    // scale, or small errors would add up.
    frames(24 * 9);  // after 5 rounds
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 3.0f, 1e-3);
}

TEST_F(ActionsTest, ASequenceCallsBackWithItsNodeAndCanRemoveIt) {
    Node* node = Node::create();
    scene->addChild(node);
    Node* calledWith = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFuncN::create([&](Node* n) { calledWith = n; }),
                                     RemoveSelf::create()));
    // The delay of 0.5 s ends with frame 20. The callback and the removal take no time of their
    // own, so both happen in that same frame.
    frames(19);
    EXPECT_EQ(calledWith, nullptr);
    frames(1);
    // Only the address is compared; the node has left the scene by now and must not be used any
    // more.
    EXPECT_EQ(calledWith, node);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, BlinkTogglesVisibilityAndRestoresIt) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Blink::create(1.0f, 2));
    int hiddenFrames = 0;
    for (int i = 0; i < 39; ++i) {
        frames(1);
        hiddenFrames += node->isVisible() ? 0 : 1;
    }
    // Two blinks hide the node for about half of the 39 frames. The bounds are loose so that the
    // exact frame of each switch does not matter.
    EXPECT_GT(hiddenFrames, 15);
    EXPECT_LT(hiddenFrames, 25);
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, RotateForeverTurnsHalfATurnPerPeriod) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(2.0f, 180)));
    // 120 frames are 3 s, one and a half periods of 180 degrees, hence 270. The second round
    // continues from where the first ended.
    frames(40 * 3);
    EXPECT_NEAR(node->getRotation(), 270, 1e-2);
}

TEST_F(ActionsTest, AnimateShowsEachFrameAndRestoresTheFirstOnlyWhenAsked) {
    RefPtr<Texture2D> first = solidTexture(10), a = solidTexture(20), b = solidTexture(30);
    for (bool restore : {false, true}) {
        Sprite* sprite = Sprite::createWithTexture(first.get());
        scene->addChild(sprite);
        Animation* animation = Animation::create();
        animation->addSpriteFrame(SpriteFrame::createWithTexture(a.get(), Rect(0, 0, 4, 4)));
        animation->addSpriteFrame(SpriteFrame::createWithTexture(b.get(), Rect(0, 0, 4, 4)));
        animation->setDelayPerUnit(0.2f);
        animation->setRestoreOriginalFrame(restore);
        sprite->runAction(Animate::create(animation));
        // Each picture lasts 0.2 s, or 8 frames. The checks fall on frame 1 in the first picture,
        // frame 9 in the second and frame 17, just past the end at 16.
        frames(1);
        EXPECT_EQ(sprite->getTexture(), a.get());
        frames(8);
        EXPECT_EQ(sprite->getTexture(), b.get());
        frames(8);
        EXPECT_EQ(sprite->getTexture(), restore ? first.get() : b.get());
    }
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWait) {
    Node* node = Node::create();  // never added
    // Without a parent nothing else holds the node, and the pool drains during the frames below,
    // so the test keeps its own reference until the end.
    node->retain();
    node->runAction(MoveTo::create(0.1f, Vec2(10, 10)));
    frames(10);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene->addChild(node);
    // The action needs 4 frames. The 10 frames spent outside the scene did not count, so it runs
    // in full from here.
    frames(4);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    node->release();
}
