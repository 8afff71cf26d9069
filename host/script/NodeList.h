#pragma once
// The runner's `nodes` listing: every visible node that shows a picture (a sprite, or the
// picture of a progress bar) or a text (a label), in drawing order, with its tag and its
// box on screen in percent of the window (origin bottom left), so that a script can find
// a node and tap its centre. Main thread only.
#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace host {

struct ListedNode {
    bool isLabel = false;
    std::string content;  // the picture's file name, or the label's text
    int tag = 0;
    float x = 0, y = 0;   // centre of the box, % of the window
    float width = 0, height = 0;  // % of the window
};

std::vector<ListedNode> visibleNodes(const engine::Node* root, float windowWidth, float windowHeight);

// "node sprite PICTURE tag T at X Y size W H" or "node label "TEXT" tag T at X Y size W H",
// numbers with at most two decimals.
std::string formatNode(const ListedNode& node);

}  // namespace host
