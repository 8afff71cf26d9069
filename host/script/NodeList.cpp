/*
 * Flattens the visible part of a scene tree into plain entries and prints an entry as one line.
 * The walk hands each node to a callback that takes a label's text or a picture's path, drops
 * nodes with neither, and measures the box in window percent. Entries hold copies, so formatting
 * needs no scene.
 */
#include "host/script/NodeList.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "host/VisibleNodes.h"
#include "host/script/Script.h"

using namespace engine;

namespace host {

namespace {

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(std::round(v * 100.0f) / 100.0f));
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

std::vector<ListedNode> visibleNodes(const Node* root, float windowWidth, float windowHeight) {
    std::vector<ListedNode> out;
    if (windowWidth <= 0 || windowHeight <= 0) return out;
    forEachVisible(root, [&](const Node* n) {
        ListedNode item;
        if (const auto* label = dynamic_cast<const Label*>(n)) {
            item.isLabel = true;
            item.content = label->getString();
        } else {
            // Later matches replace earlier ones, so for a button its normal texture decides, even
            // when that is null and the node is dropped.
            const Texture2D* texture = nullptr;
            if (const auto* sprite = dynamic_cast<const Sprite*>(n)) texture = sprite->getTexture();
            if (const auto* timer = dynamic_cast<const ProgressTimer*>(n))
                if (timer->getSprite()) texture = timer->getSprite()->getTexture();
            // A button shows its picture too (the game selection's games, the forms' buttons).
            if (const auto* button = dynamic_cast<const Button*>(n)) texture = button->getNormalTexture();
            if (!texture || texture->getPath().empty()) return;
            item.content = texture->getPath();
        }
        // The bounding box is in the parent's space, so the parent's transform takes it to the
        // world; a node without a parent needs none.
        const Rect box = n->getParent() ? n->getParent()->getNodeToWorldTransform().applyToRect(n->getBoundingBox())
                                        : n->getBoundingBox();
        item.tag = n->getTag();
        item.x = box.getMidX() / windowWidth * 100.0f;
        item.y = box.getMidY() / windowHeight * 100.0f;
        item.width = box.size.width / windowWidth * 100.0f;
        item.height = box.size.height / windowHeight * 100.0f;
        out.push_back(std::move(item));
    });
    return out;
}

std::string formatNode(const ListedNode& n) {
    return std::string("node ") + (n.isLabel ? "label " + quoteText(n.content) : "sprite " + n.content) + " tag " +
           std::to_string(n.tag) + " at " + number(n.x) + " " + number(n.y) + " size " + number(n.width) + " " +
           number(n.height);
}

}  // namespace host
