#pragma once
// A bare engine for engine tests: a director with a 480 x 800 view and a running scene,
// stepped by hand in 0.025 s frames. Torn down after each test.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* d = engine::Director::getInstance();
        d->setOpenGLView(engine::GLView::createWithRect("test", engine::Rect(0, 0, 480, 800)));
        scene = engine::Scene::create();
        d->runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::shared().drain();
    }
    void frames(int n, float dt = 0.025f) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
    }
    engine::Scene* scene = nullptr;
};
