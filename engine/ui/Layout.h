#pragma once
// Layout: a plain container widget. It has a content size and draws nothing itself; its
// anchor is (0, 0) unless set, so its position is its bottom-left corner. It takes no
// touches of its own (touches pass through to what lies below), but passes its
// children's touches on to its widget ancestors. Main thread only.
#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    static Layout* create();
    std::string getClassName() const override { return "Layout"; }

protected:
    Layout();
};

}  // namespace engine
