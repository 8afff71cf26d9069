#pragma once
// What the quiz scenes' layout tables need beside the skeleton's picture elements: a text
// placed by the layout rule (position in percent of the window, scale factor against the
// 480 x 800 design canvas), and the frame animations the scenes run.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Animation;
class Label;
class Node;
}  // namespace engine

namespace quiz {

// A text in the system font "Arial": font size, position, scale factor, colour; z 0.
struct Text {
    float fontSize, x, y, scale;
    engine::Color3B colour;
};

// Adds a label of `text`; `box` fixes its dimensions (left-aligned from the top).
engine::Label* addText(engine::Node* layer, const engine::Size& win, const Text& t, const std::string& text,
                       const engine::Size& box = engine::Size(),
                       const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));
// The frames "<prefix>1.png".."<prefix>N.png", `delay` seconds each.
engine::Animation* frameAnimation(const char* prefix, int count, float delay, bool restoreFirstFrame);

}  // namespace quiz
