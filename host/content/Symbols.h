#pragma once
// Symbols drawn on generated buttons and tiles: arrows, cross, house, speaker, padlock...
// Each fits a square of side `size` centred on (cx, cy); `ink` is the symbol's colour and
// `cut` the colour of details cut into it (the button's own colour).
#include "host/content/Canvas.h"
#include "host/content/ContentTables.h"

namespace host {

void drawSymbol(Canvas& canvas, Symbol symbol, float cx, float cy, float size, Rgba ink, Rgba cut);

}  // namespace host
