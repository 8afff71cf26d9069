#pragma once
// A walk through the game's screens on the headless host that stops at the frames worth
// drawing: the first start's consent dialog, the loading scene, the menu with its turning
// sunshine, the game selection, a level select, a quiz, and part-way through each kind of
// transition on the way (fade, page slide, flip, roto-zoom, split columns). At each stop it
// hands the frame's render queue to the caller. The renderer tests and the render benchmark
// draw the same frames.
#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "engine/director/Transitions.h"
#include "engine/render/RenderQueue.h"
#include "host/GameHost.h"
#include "scenes/front/MenuSence.h"

namespace tour {

using Visit = std::function<void(const std::string& moment, const engine::RenderQueue& queue)>;

// False when the game cannot boot from `assets`.
inline bool walk(const std::string& assets, int width, int height, const Visit& visit) {
    host::HostOptions options;
    options.assetsDir = assets;
    options.width = width;
    options.height = height;
    host::GameHost game;
    // A first start: the menu under its consent dialog.
    if (!game.boot(options)) return false;
    game.wait(2);
    {
        engine::RenderQueue queue;
        engine::Director::getInstance()->buildRenderQueue(queue);
        visit("consent dialog", queue);
    }
    game.shutdown();
    // A returning player for the rest of the road.
    options.presetKeys = {{"appUseTime_new", 1}};
    if (!game.boot(options)) return false;
    auto stop = [&](const std::string& moment) {
        engine::RenderQueue queue;
        engine::Director::getInstance()->buildRenderQueue(queue);
        visit(moment, queue);
    };
    game.stepFrames(4);
    stop("loading");
    game.wait(2);
    stop("menu");
    game.tap(50, 15);
    game.stepFrames(20);
    stop("fade into the selection");
    game.stepFrames(40);
    stop("game selection");
    game.tap(50, 50);
    game.stepFrames(60);
    stop("level select");
    game.drag(70, 50, 30, 50, 0.2f);
    game.stepFrames(16);
    stop("page slide");
    game.stepFrames(40);
    game.back();
    game.stepFrames(18);
    stop("flip back to the selection");
    game.stepFrames(40);
    engine::Director::getInstance()->replaceScene(engine::TransitionRotoZoom::create(1.0f, MenuSence::createScene()));
    game.stepFrames(12);
    stop("roto-zoom");
    game.wait(1.5f);
    game.tap(50, 15);
    game.wait(1.5f);
    game.tap(50, 50);
    game.wait(1.5f);
    game.tap(10, 80);  // the first level
    game.stepFrames(10);
    stop("split columns into a quiz");
    game.wait(1.5f);
    stop("quiz");
    game.shutdown();
    return true;
}

}  // namespace tour
