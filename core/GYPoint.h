#pragma once
// GYPoint: an integer point of the 480 x 800 design space given with y growing down from
// the top; getGl_Y turns it into the engine's bottom-left origin. A plain value.
class GYPoint {
public:
    GYPoint(int x, int y) : x(x), y(y) {}

    int getGl_X() const { return x; }
    // 800 - y: the same point measured from the bottom.
    int getGl_Y() const { return 800 - y; }

private:
    int x;
    int y;
};
