#pragma once
// TextInputTarget: what can hold the keyboard ("text focus"). The event dispatcher keeps
// at most one target with focus; typed text, a line break included, and the delete key
// reach that target alone, inside the frame, through the director's input queue. A touch
// that begins outside the target takes the focus away. Main thread only.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // UTF-8 text typed while the target has focus ("\n" for the return key).
    virtual void insertText(const std::string& utf8) = 0;
    // The delete key: removes the character before the caret.
    virtual void deleteBackward() = 0;
    // Whether a touch at this point (scene coordinates) lands on the target.
    virtual bool containsTouchPoint(const Vec2& scenePoint) const = 0;
    // The focus went elsewhere (another target, a touch outside, the target disabled).
    virtual void didLoseTextFocus() = 0;
    // The node the target draws as: text reaches it only while that node runs.
    virtual const Node* textInputNode() const = 0;
};

}  // namespace engine
