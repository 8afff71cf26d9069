#pragma once
// GifMovieBase: the decoding and composition that GIFMovie (a C file) and GIFMovieData
// (bytes in memory) share. At load giflib parses the whole file and our LZW decoder expands
// every frame (GifReader); this class then lays frames onto a canvas of the logical screen
// size following the control blocks (delay, transparency, disposal), composing forward
// from the last drawn frame and from frame 0 when time goes back.
//
// Owns the giflib record, the frames' decoded indices, the canvas (in Movie) and the backup
// canvas. The file is outside input: colour indices beyond their table read as transparent
// black, frames outside the canvas draw nothing, and a logical screen or a frame over
// kMaxCanvasPixels, or frames over kMaxRasterBytes in all, are refused at load.
// Single-threaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/Bitmap.h"
#include "gif/GifFrame.h"
#include "gif/GifReader.h"
#include "gif/Movie.h"

struct GifFileType;

class GifMovieBase : public Movie {
public:
    // Largest logical screen (width * height) a file may declare: 16 Mpixel, 64 MB for the
    // canvas and as much again for the backup.
    static constexpr long kMaxCanvasPixels = 4096L * 4096L;
    // Largest sum of the frames' decoded indices (one byte a pixel) a file may claim.
    static constexpr size_t kMaxRasterBytes = size_t(512) << 20;

    ~GifMovieBase() override;

    // Selects frame i and draws it: {canvas, delay of frame i, i}. No frame (null bitmap,
    // kNoFrame) for i at or beyond the frame count, with no file, or when drawing fails.
    GifFrame getGifFrameByIndex(unsigned int i);

    bool hasFile() const { return gif != nullptr; }
    int getFrameCount() const { return int(frames_.size()); }
    // Milliseconds frame i stays (at least 50); 0 for no such frame.
    uint32_t getFrameDelay(int i) const;

    // Composition state, for the sprites and for tests: the selected frame, the frame the
    // canvas shows, and the first frame the last drawing composed (-1 when none).
    int getCurrentIndex() const { return currentIndex; }
    int getLastDrawIndex() const { return lastDrawIndex; }
    int getLastComposeStart() const { return lastComposeStart_; }

protected:
    using ReadFn = int (*)(GifFileType*, unsigned char*, int);

    GifMovieBase();

    bool onGetInfo(Info* info) override;
    bool onSetTime(unsigned int time) override;
    bool onGetBitmap(Bitmap* bitmap) override;

    // Opens a giflib decoder over read(source) and reads the whole file. On failure keeps
    // no decoder and returns false. Either way the earlier file, if any, is gone.
    bool loadGif(ReadFn read, void* source);
    void releaseGif();

    struct GifCloser {
        void operator()(GifFileType* file) const;
    };
    std::unique_ptr<GifFileType, GifCloser> gif;
    int currentIndex = -1;
    int lastDrawIndex = -1;
    Bitmap backup;  // the saved canvas for the restore-to-previous disposal (canvas size)

private:
    struct FrameInfo {
        uint32_t delay = 50;  // milliseconds
        int transparentIndex = -1;  // -1: not transparent
        int disposal = 0;
        bool hiddenByDisposal = false;  // some 4-byte control block gives disposal 2 or 3
        int left = 0, top = 0, width = 0, height = 0;
    };

    bool prepareCanvas(Bitmap* canvas);
    void disposePrevious(Bitmap* canvas, int i);
    static void copyRect(const FrameInfo& frame, const Bitmap& from, Bitmap* to);
    void drawFrame(Bitmap* canvas, int i);
    bool covers(const FrameInfo& next, const FrameInfo& prev) const;

    std::vector<FrameInfo> frames_;
    std::vector<GifImageRecord> images_;  // the frames' descriptors and decoded indices
    std::vector<uint64_t> frameEnds_;  // running sum of the delays, per frame
    uint32_t globalPalette_[256] = {};
    bool globalPaletteUsable_ = false;
    uint32_t localPalette_[256] = {};
    Rgba paintColor_;  // this decoder's painting colour: transparent black until frame 0 sets it
    int lastComposeStart_ = -1;
};
