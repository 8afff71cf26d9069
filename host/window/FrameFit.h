#pragma once
// FrameFit: where the game's frame sits in a window of another size. The game keeps the
// size it laid itself out for at boot; a resized window shows that frame scaled as large as
// fits, centred, with black bars on the two remaining sides (the picture keeps its shape).
// Pure arithmetic, any thread.
#include "engine/base/Geometry.h"

namespace host {

struct FrameFit {
    float x = 0, y = 0, width = 0, height = 0;  // in window units, origin top left

    // The largest frame of frameW x frameH's shape centred in windowW x windowH.
    static FrameFit of(int frameW, int frameH, int windowW, int windowH);
    // A window point to the game's view pixels (origin top left, 0..frameW, 0..frameH;
    // points on the bars map outside that range).
    engine::Vec2 toView(float windowX, float windowY, int frameW, int frameH) const;
};

}  // namespace host
