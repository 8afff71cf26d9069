#pragma once
// Touch: one finger (or mouse button) on the screen. The location in view coordinates has
// its origin at the top left in window pixels, as the platform reports it;
// getLocation() gives the same point in scene coordinates (origin bottom left).
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& viewPoint) : id_(id), start_(viewPoint), point_(viewPoint), previous_(viewPoint) {}
    int getId() const { return id_; }
    Vec2 getLocationInView() const { return point_; }
    Vec2 getStartLocationInView() const { return start_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getLocation() const;
    Vec2 getStartLocation() const;
    void moveTo(const Vec2& viewPoint) {
        previous_ = point_;
        point_ = viewPoint;
    }

private:
    int id_;
    Vec2 start_, point_, previous_;
};

// What the dispatcher passes to every callback beside the touch or key.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,  // the device back key (Escape on a desktop; Backspace while no text has focus)
    // The delete key of a keyboard: deletes in the edit box that has focus, else the
    // director hands it on as the back key.
    KEY_BACKSPACE = 67,
    KEY_ENTER = 35,
    KEY_OTHER = 999,
};

}  // namespace engine
