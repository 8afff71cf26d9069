#pragma once
// forEachVisible: calls fn(node) for every visible node of a subtree in drawing order
// (children below z 0 before their parent, the others after it); a hidden node hides its
// subtree. What the runner's `labels`, `sprites` and `nodes` list is what a player sees.
#include <cstddef>

#include "engine/scene/Node.h"

namespace host {

template <typename Fn>
void forEachVisible(const engine::Node* node, Fn&& fn) {
    if (!node || !node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) forEachVisible(children[i], fn);
    fn(node);
    for (; i < children.size(); ++i) forEachVisible(children[i], fn);
}

}  // namespace host
