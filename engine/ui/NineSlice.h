#pragma once
// Nine-slice drawing, shared by the widgets that stretch a picture to their size (buttons,
// edit boxes): the corners keep their size, the edges stretch along one axis and the middle
// along both. Cap insets are in picture pixels (left, top from the picture's top-left
// corner; width and height of the middle part); an empty rectangle means a third of each
// side. Caps shrink in proportion when the size is smaller than both caps together.
#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace engine {

class RenderQueue;
class Texture2D;

// Adds the draw commands of `texture` stretched to (0, 0)-(size) of the node's space.
void addNineSlice(RenderQueue& queue, const AffineTransform& transform, Texture2D* texture, const Rect& capInsets,
                  const Size& size, const Color4B& color);

}  // namespace engine
