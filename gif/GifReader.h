#pragma once
// GifReader: reads every record of an opened giflib decoder: image descriptors, their
// graphics control blocks and their LZW data, which our own decoder (GifLzw) expands.
// giflib parses the file structure (screen, colour tables, descriptors, extension and
// data sub-blocks); only the decompression is ours.
//
// The read succeeds or fails as giflib's own whole-file read does: a failure of the file
// structure (a read past the end, a bad record, an empty frame rectangle) or a frame whose
// LZW data do not yield all its pixels (an early end code, data that run out, a code the
// table cannot have) fails the whole read. Memory is capped before it is claimed: a frame
// over maxFramePixels, or rasters adding up to more than maxRasterBytes, fail the read.
// Single-threaded per decoder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct GifFileType;
struct ColorMapObject;

struct GifControlBlock {
    int byteCount = 0;   // bytes in the block (the first sub-block of a 0xF9 extension)
    uint8_t bytes[4] = {};  // its first four bytes, zero past byteCount
};

struct GifImageRecord {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    const ColorMapObject* localColors = nullptr;  // owned by the giflib decoder, or none
    std::vector<GifControlBlock> controls;        // in file order
    // width * height indices (plus decoder slack) in the order of the data: pass order for an
    // interlaced frame (see rowInRaster).
    std::unique_ptr<uint8_t[]> raster;

    size_t pixelCount() const { return size_t(width) * size_t(height); }
    // The position in `raster` of display row y: y itself, or its place in the four
    // passes (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1).
    size_t rowInRaster(int y) const;
};

struct GifReadLimits {
    long maxFramePixels = 0;
    size_t maxRasterBytes = 0;
};

// Reads all records up to the trailer. True with at least one frame; false on a structure
// failure, a frame over the limits, or a file without frames (the records are then cleared).
bool readGifRecords(GifFileType* gif, const GifReadLimits& limits, std::vector<GifImageRecord>* images);
