#pragma once
// The layout rows of the four-answer quiz scenes and the steps that build them: a picture
// or a text placed by the layout rule (position in percent of the window, scale factors
// against the 480 x 800 design canvas), and the frame animations they run.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Animation;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace quiz {

// A picture: position (% of the window), scale factors, z-order, and whether its texture
// is filtered linearly.
struct Picture {
    const char* file;
    float x, y, scaleX, scaleY;
    int z;
    bool linear;
};

// A text in the system font "Arial": font size, position, scale factor, colour; z 0.
struct Text {
    float fontSize, x, y, scale;
    engine::Color3B colour;
};

// Adds the picture to `layer` (a window of size `win`) and returns it.
engine::Sprite* addPicture(engine::Node* layer, const engine::Size& win, const Picture& p);
// Adds a label of `text`; `box` fixes its dimensions (left-aligned from the top).
engine::Label* addText(engine::Node* layer, const engine::Size& win, const Text& t, const std::string& text,
                       const engine::Size& box = engine::Size(),
                       const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));
// The frames "<prefix>1.png".."<prefix>N.png", `delay` seconds each.
engine::Animation* frameAnimation(const char* prefix, int count, float delay, bool restoreFirstFrame);

}  // namespace quiz
