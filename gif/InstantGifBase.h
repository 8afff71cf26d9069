#pragma once
// InstantGifBase: what the two instant sprites (InstantGif for a file path, InstantGifData
// for an app asset) share. The sprite keeps its decoder and one texture, kept in
// the engine's TextureCache under "<path>_instant_<instance number>"; whenever time moves the
// animation to another frame, the decoder composes that frame (from the frame it showed
// last, so one step costs one frame's composition) and a new texture replaces the old.
// The instance number keeps two sprites of one file from sharing a texture. Main thread
// only.
#include <cstdint>
#include <memory>
#include <string>

#include "gif/GifBase.h"
#include "gif/GifMovieBase.h"

class InstantGifBase : public GifBase {
public:
    // Advances the decoder by dt; when the frame changes, shows a new texture of it.
    void updateGif(unsigned int dt) override;
    // "<path>_instant_<instance number>"; the index is not used.
    std::string getGifFrameName(int index) override;

    uint32_t getInstanceNo() const { return instanceNo; }
    GifMovieBase* getMovie() const { return movie.get(); }

protected:
    explicit InstantGifBase(uint32_t instanceNo_) : instanceNo(instanceNo_) {}
    // Destroys the decoder, then removes this sprite's texture from the texture cache.
    ~InstantGifBase() override;

    // The next instance number of a class's counter: one more than the last, except that
    // the counter goes back to 0 where it would reach 0xFFFFFFFF.
    static uint32_t nextInstanceNo(uint32_t* counter);
    // The end of init once the decoder has loaded the file: keeps it, schedules updates
    // when there is more than one frame and shows frame 0.
    bool startWithDecoder(std::unique_ptr<GifMovieBase> decoder);

    std::unique_ptr<GifMovieBase> movie;  // GIFMovie or GIFMovieData; none before init
    uint32_t instanceNo;
};
