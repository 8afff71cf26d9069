/*
 * Loads a GIF into per-frame records and composes a chosen frame on a canvas. loadGif fills three
 * parallel vectors: the decoded images, their drawing rules and the running end times. onSetTime
 * or getGifFrameByIndex then selects currentIndex, and onGetBitmap brings the canvas from
 * lastDrawIndex up to it, undoing each earlier frame by its disposal before drawing the next. The
 * canvas, backup and lastDrawIndex belong together: whatever drops the bitmaps must also set the
 * index to -1, or later frames would be laid over the wrong picture.
 */
#include "gif/GifMovieBase.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kMinDelayMs = 50;

// The 256 pixel words of a colour table; entries past its colours read as transparent
// black. False for a missing table or one whose size does not match its depth.
bool buildPalette(const ColorMapObject* map, uint32_t out[256]) {
    // ColorCount must be exactly 1 << BitsPerPixel, at most 256, which keeps the loop below inside
    // out.
    if (!map || !map->Colors || map->BitsPerPixel < 1 || map->BitsPerPixel > 8 ||
        map->ColorCount != (1 << map->BitsPerPixel))
        return false;
    // A raster byte can be 200 even when the table has four colours. With all 256 entries filled,
    // the row copiers need no range check.
    std::fill_n(out, 256, 0u);
    for (int k = 0; k < map->ColorCount; ++k) {
        const GifColorType& c = map->Colors[k];
        out[k] = rgbaToWord({c.Red, c.Green, c.Blue, 255});
    }
    return true;
}

void copyRowOpaque(uint32_t* dst, const uint8_t* src, int n, const uint32_t* palette) {
    for (int x = 0; x < n; ++x) dst[x] = palette[src[x]];
}

// A pixel equal to key leaves dst alone, so what earlier frames left there shows through.
void copyRowKeyed(uint32_t* dst, const uint8_t* src, int n, const uint32_t* palette, uint8_t key) {
    for (int x = 0; x < n; ++x) {
        const uint8_t s = src[x];
        dst[x] = s == key ? dst[x] : palette[s];
    }
}

// The part of a rectangle that lies on a canvas of cw x ch: its width and height, or 0
// when it starts at or beyond an edge.
void clipToCanvas(int left, int top, int width, int height, int cw, int ch, int* w, int* h) {
    *w = left >= cw ? 0 : (left + width > cw ? cw - left : width);
    *h = top >= ch ? 0 : (top + height > ch ? ch - top : height);
}

}  // namespace

void GifMovieBase::GifCloser::operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
}

GifMovieBase::GifMovieBase() = default;

GifMovieBase::~GifMovieBase() {
    releaseGif();
    backup.resetBitmap();
    canvas.resetBitmap();
}

// The image records hold raw pointers to colour tables that closing the giflib decoder frees, so
// both must go together; no localColors may be used after the reset.
void GifMovieBase::releaseGif() {
    gif.reset();
    frames_.clear();
    images_.clear();
    frameEnds_.clear();
    globalPaletteUsable_ = false;
}

bool GifMovieBase::loadGif(ReadFn read, void* source) {
    // Everything from the earlier file is dropped before the new one is opened, so each failing
    // return below leaves a decoder without file or frames.
    releaseGif();
    resetMovieState();
    currentIndex = -1;
    lastDrawIndex = -1;
    lastComposeStart_ = -1;
    paintColor_ = Rgba{};
    canvas.resetBitmap();
    backup.resetBitmap();

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> file(DGifOpen(source, read, &error));
    if (!file) return false;
    // Refuse a canvas we will not allocate before giflib reads any frame.
    if (long(file->SWidth) * long(file->SHeight) > kMaxCanvasPixels) return false;
    const GifReadLimits limits{kMaxCanvasPixels, kMaxRasterBytes};
    if (!readGifRecords(file.get(), limits, &images_)) return false;

    frames_.resize(images_.size());
    frameEnds_.resize(frames_.size());
    uint64_t end = 0;
    for (size_t i = 0; i < images_.size(); ++i) {
        const GifImageRecord& image = images_[i];
        FrameInfo& frame = frames_[i];
        frame.left = image.left;
        frame.top = image.top;
        frame.width = image.width;
        frame.height = image.height;
        bool sawControl = false;
        for (const GifControlBlock& block : image.controls) {
            const uint8_t* b = block.bytes;
            if (!sawControl) {
                // The first control block sets the delay.
                sawControl = true;
                // The delay is little-endian in hundredths of a second: bytes 44 and 1 make 300,
                // so 3000 ms, while 3 and 0 make 30 ms, raised to 50. A shorter first block keeps
                // the default of 50, and later blocks cannot change it.
                if (block.byteCount >= 4) frame.delay = std::max<uint32_t>((b[1] + 256u * b[2]) * 10u, kMinDelayMs);
            }
            if (block.byteCount == 4) {
                // The last well-formed control block sets transparency and disposal.
                frame.transparentIndex = (b[0] & 1) ? b[3] : -1;
                // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: a packed byte
                // of 9 gives disposal 2 with transparency on.
                frame.disposal = (b[0] >> 2) & 7;
                // Set by any such block and not cleared by a later one, even if that one changes
                // disposal to 0.
                if (frame.disposal == 2 || frame.disposal == 3) frame.hiddenByDisposal = true;
            }
        }
        // Delays of 100, 50 and 200 give ends of 100, 150 and 350. The order never falls, which
        // the binary search in onSetTime relies on.
        end += frame.delay;
        frameEnds_[i] = end;
    }
    // An unusable global table does not fail the load, since frames with their own table can still
    // be drawn.
    globalPaletteUsable_ = buildPalette(file->SColorMap, globalPalette_);
    // The member takes the decoder only now; on the earlier returns the local pointer closes it.
    // The localColors pointers stay valid because the giflib record itself does not move.
    gif = std::move(file);
    return true;
}

uint32_t GifMovieBase::getFrameDelay(int i) const {
    return i >= 0 && i < getFrameCount() ? frames_[size_t(i)].delay : 0;
}

bool GifMovieBase::onGetInfo(Info* out) {
    if (!gif) return false;
    const uint64_t total = frameEnds_.empty() ? 0 : frameEnds_.back();
    // kUnset means "not fetched": a longer file saturates just below it.
    out->duration = uint32_t(std::min<uint64_t>(total, kUnset - 1));
    out->width = gif->SWidth;
    out->height = gif->SHeight;
    out->isOpaque = false;
    return true;
}

bool GifMovieBase::onSetTime(unsigned int time) {
    if (!gif || frames_.empty()) return false;
    // Finds the first frame whose end is not before time. With ends 100, 150 and 350, time 100
    // still selects frame 0 and 101 selects frame 1.
    const auto found = std::lower_bound(frameEnds_.begin(), frameEnds_.end(), uint64_t(time));
    if (found == frameEnds_.end()) {
        // Time past the end holds the last frame. The answer is true even if that frame is already
        // drawn, in which case onGetBitmap returns without composing.
        currentIndex = getFrameCount() - 1;
        return true;
    }
    currentIndex = int(found - frameEnds_.begin());
    return currentIndex != lastDrawIndex;
}

GifFrame GifMovieBase::getGifFrameByIndex(unsigned int i) {
    if (!gif || i >= unsigned(getFrameCount())) return GifFrame{};
    currentIndex = int(i);
    if (!onGetBitmap(&canvas)) return GifFrame{};
    return GifFrame{&canvas, frames_[i].delay, i};
}

bool GifMovieBase::prepareCanvas(Bitmap* target) {
    target->width = gif->SWidth;
    target->height = gif->SHeight;
    // The backup must match the target's size, because copyRect uses the same coordinates in both
    // and clips against the destination alone.
    backup.width = target->width;
    backup.height = target->height;
    if (target->allocateBitmap() && backup.allocateBitmap()) return true;
    // Both bitmaps are kept or neither, and the index is reset so that the next request composes
    // from frame 0.
    target->resetBitmap();
    backup.resetBitmap();
    lastDrawIndex = -1;
    return false;
}

bool GifMovieBase::covers(const FrameInfo& next, const FrameInfo& prev) const {
    // Shared edges count as covered: a 10 x 10 frame at 0,0 covers an 8 x 8 one at 2,2, since 2 +
    // 8 <= 0 + 10. The rectangles are compared before any clipping.
    return next.left <= prev.left && prev.left + prev.width <= next.left + next.width &&
           next.top <= prev.top && prev.top + prev.height <= next.top + next.height;
}

// Copies a frame's rectangle, cut to the canvas, from one canvas to another of its size.
void GifMovieBase::copyRect(const FrameInfo& frame, const Bitmap& from, Bitmap* to) {
    int w, h;
    clipToCanvas(frame.left, frame.top, frame.width, frame.height, to->width, to->height, &w, &h);
    // The test of w keeps getAddr from being asked for a column beyond the canvas when the frame
    // starts past the right edge.
    for (int y = 0; y < h && w > 0; ++y)
        std::memcpy(to->getAddr(frame.left, frame.top + y), from.getAddr(frame.left, frame.top + y),
                    size_t(w) * sizeof(uint32_t));
}

// Restore-to-previous keeps the canvas as it was before frame i - 1 was drawn. Between the
// save and the restore only that frame's rectangle changes, so saving and restoring the
// rectangle gives the canvas that saving and swapping whole canvases would, for a fraction
// of the copying.
void GifMovieBase::disposePrevious(Bitmap* target, int i) {
    const FrameInfo& prev = frames_[size_t(i - 1)];
    const FrameInfo& cur = frames_[size_t(i)];
    // The undo is spared when the current frame has no transparent index and contains the previous
    // rectangle, as drawing its pixels replaces that area.
    if ((prev.disposal == 2 || prev.disposal == 3) && (cur.transparentIndex >= 0 || !covers(cur, prev))) {
        if (prev.disposal == 2) {
            int w, h;
            clipToCanvas(prev.left, prev.top, prev.width, prev.height, target->width, target->height, &w, &h);
            const uint32_t paint = rgbaToWord(premultiplyRgba(paintColor_));
            for (int y = 0; y < h && w > 0; ++y) std::fill_n(target->getAddr(prev.left, prev.top + y), w, paint);
        } else {
            copyRect(prev, backup, target);
        }
    }
    // Must come last: the restore above still reads the old backup, and what is saved has to be
    // the canvas frame i is about to be drawn on.
    if (cur.disposal == 3) copyRect(cur, *target, &backup);
}

void GifMovieBase::drawFrame(Bitmap* target, int i) {
    const GifImageRecord& image = images_[size_t(i)];
    const FrameInfo& frame = frames_[size_t(i)];
    const uint32_t* palette = nullptr;
    if (image.localColors) {
        // A local table that cannot be used does not fall back to the global one; palette stays
        // null and the frame draws nothing.
        if (buildPalette(image.localColors, localPalette_)) palette = localPalette_;
    } else if (globalPaletteUsable_) {
        palette = globalPalette_;
    }
    if (!palette || !image.raster) return;

    int w, h;
    // A frame 20 wide at left 90 on a canvas of 100 gives w = 10. Only the right and bottom need
    // cutting, since GIF positions are unsigned.
    clipToCanvas(frame.left, frame.top, frame.width, frame.height, target->width, target->height, &w, &h);
    if (w <= 0 || h <= 0) return;
    const uint8_t* raster = image.raster.get();
    for (int y = 0; y < h; ++y) {
        // Rows are frame.width apart in the raster, not w, so the columns cut off at the right are
        // stepped over.
        const uint8_t* src = raster + image.rowInRaster(y) * size_t(frame.width);
        uint32_t* dst = target->getAddr(frame.left, frame.top + y);
        if (frame.transparentIndex < 0)
            copyRowOpaque(dst, src, w, palette);
        else
            copyRowKeyed(dst, src, w, palette, uint8_t(frame.transparentIndex));
    }
}

bool GifMovieBase::onGetBitmap(Bitmap* target) {
    if (!gif || frames_.empty() || !target) return false;
    target->width = gif->SWidth;
    target->height = gif->SHeight;
    if (target->width < 1 || target->height < 1) return false;
    const bool canvasReady = target->isValid() && backup.isValid();
    if (lastDrawIndex >= 0 && lastDrawIndex == currentIndex && canvasReady) return true;

    int first;
    if (lastDrawIndex < 0 || !canvasReady) {
        if (!prepareCanvas(target)) return false;
        first = 0;
    } else {
        // With frame 4 on the canvas, a request for 7 composes 5 to 7, and one for 2 starts again
        // at 0, because drawn frames cannot be taken back.
        first = lastDrawIndex >= currentIndex ? 0 : lastDrawIndex + 1;
    }
    // Before any selection currentIndex is -1, which draws frame 0.
    const int last = std::min(std::max(currentIndex, 0), getFrameCount() - 1);

    Rgba background;
    const ColorMapObject* global = gif->SColorMap;
    if (global && globalPaletteUsable_ && gif->SBackGroundColor >= 0 && gif->SBackGroundColor < global->ColorCount) {
        const GifColorType& c = global->Colors[gif->SBackGroundColor];
        background = Rgba{c.Red, c.Green, c.Blue, 255};
    }

    for (int i = first; i <= last; ++i) {
        if (i == 0) {
            // A first frame with transparency keeps the transparent black set at load. The colour
            // is a member because disposal 2 needs it in later calls that do not pass through
            // frame 0.
            if (frames_[0].transparentIndex < 0 && global) paintColor_ = background;
            target->eraseColor(paintColor_);
            // Frame 0 does not go through disposePrevious, which does the saving for other frames.
            // If its disposal is 3, frame 1 restores from this blank backup.
            backup.eraseColor(paintColor_);
        } else {
            disposePrevious(target, i);
        }
        // A frame cleared by its own disposal before it is seen need not be drawn.
        if (i != last && frames_[size_t(i)].hiddenByDisposal) continue;
        drawFrame(target, i);
    }
    lastComposeStart_ = first;
    lastDrawIndex = last;
    return true;
}
