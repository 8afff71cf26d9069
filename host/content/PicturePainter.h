#pragma once
// PicturePainter: draws one row of the picture table into a canvas of its size.
// Deterministic: the same row always gives the same pixels. Any thread (text goes
// through FontLibrary, which locks).
#include "host/content/Canvas.h"
#include "host/content/ContentTables.h"

namespace host {

Canvas paintPicture(const PictureSpec& picture);

}  // namespace host
