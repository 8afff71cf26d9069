#pragma once
// Scene: the root of what the director shows; its size is the window's and it sits at the
// origin. Layer: a full-window container that a screen's content and listeners hang on.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getClassName() const override { return "Scene"; }
    // A transition scene shows two scenes on its way from one to the other.
    virtual bool isTransition() const { return false; }
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getClassName() const override { return "Layer"; }
};

}  // namespace engine
