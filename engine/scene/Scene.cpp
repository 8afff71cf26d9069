/*
 * Builds scenes and layers that take the window's size when init() runs, with their position
 * meaning the bottom-left corner while scale and rotation still act around the centre.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
void fillWindow(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setContentSize(Director::getInstance()->getWinSize());
}
}  // namespace

Scene* Scene::create() {
    auto* scene = new Scene;
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    fillWindow(this);
    return true;
}

Layer* Layer::create() {
    auto* layer = new Layer;
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    fillWindow(this);
    return true;
}

}  // namespace engine
