#pragma once
// Movie: the abstract source of timed frames. A subclass reports the info (total duration,
// size), maps a play time in milliseconds to a frame, and draws that frame into the
// canvas this base owns. The info is fetched lazily, once; bitmap() redraws only when the
// selected frame changed since the canvas was last handed out.
// Single-threaded: one thread drives a movie (the main thread for the GIF sprites).
#include <cstdint>

#include "gif/Bitmap.h"

class Movie {
public:
    struct Info {
        uint32_t duration = 0;  // milliseconds
        int width = 0;
        int height = 0;
        bool isOpaque = false;
    };

    static constexpr uint32_t kUnset = 0xFFFFFFFFu;

    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;
    virtual ~Movie();  // virtual: decoders are deleted through Movie*

    uint32_t duration();
    int width();
    int height();
    bool isOpaque();

    // Selects the frame for time t (wrapped into the duration when beyond it; a time equal
    // to the duration stays). Returns whether the picture changes; false and no change for
    // the time already set.
    bool setTime(unsigned int t);
    bool appendTime(unsigned int dt);  // setTime(getTime() + dt), 32-bit wrapping sum
    unsigned int getTime() const { return currentTime; }

    // The canvas showing the frame of the current time (time 0 when none was set), redrawn
    // if needed. Owned by the movie, valid until the next call that draws. Null when the
    // frame cannot be drawn.
    Bitmap* bitmap();

protected:
    Movie() = default;

    virtual bool onGetInfo(Info* info) = 0;
    virtual bool onSetTime(unsigned int time) = 0;
    virtual bool onGetBitmap(Bitmap* bitmap) = 0;

    // Back to the state of a new movie (info unfetched, no time, canvas to be drawn); the
    // decoders call it when they load a file.
    void resetMovieState();

    // The canvas holding the current frame. (Named canvas: bitmap() is the accessor.)
    Bitmap canvas;
    Info info{kUnset, 0, 0, false};
    uint32_t currentTime = kUnset;
    bool needBitmap = true;

private:
    const Info& fetchInfo();
};
