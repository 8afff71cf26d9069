/*
 * Turns play times into pictures through three subclass hooks, with kUnset marking info or time
 * not yet known.
 */
#include "gif/Movie.h"

Movie::~Movie() = default;

const Movie::Info& Movie::fetchInfo() {
    if (info.duration == kUnset) {
        Info fetched;
        // A failed fetch is stored as zeros, so it is not tried again and times are not wrapped.
        if (!onGetInfo(&fetched)) fetched = Info{0, 0, 0, false};
        info = fetched;
    }
    return info;
}

uint32_t Movie::duration() { return fetchInfo().duration; }
int Movie::width() { return fetchInfo().width; }
int Movie::height() { return fetchInfo().height; }
bool Movie::isOpaque() { return fetchInfo().isOpaque; }

bool Movie::setTime(unsigned int t) {
    const uint32_t d = duration();
    // With a duration of 1000, time 1000 stays and 1001 becomes 1.
    if (d > 0 && t > d) t %= d;
    if (t == currentTime) return false;
    currentTime = t;
    const bool changed = onSetTime(t);
    // A pending redraw survives later time changes until bitmap() succeeds.
    needBitmap = needBitmap || changed;
    return changed;
}

bool Movie::appendTime(unsigned int dt) { return setTime(uint32_t(currentTime + dt)); }

Bitmap* Movie::bitmap() {
    if (currentTime == kUnset) setTime(0);
    if (needBitmap) {
        if (!onGetBitmap(&canvas)) return nullptr;
        needBitmap = false;
    }
    return &canvas;
}

void Movie::resetMovieState() {
    info = Info{kUnset, 0, 0, false};
    currentTime = kUnset;
    needBitmap = true;
}
