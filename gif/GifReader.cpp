/*
 * Walks the records of a GIF in file order and turns each image into a GifImageRecord with its
 * indices expanded. Graphics control blocks come before the image they apply to, so they gather in
 * a pending list that the next image takes over. For each image the sub-blocks are joined into one
 * code stream, which gif_lzw::decode expands into a raster of its own. The first failure ends the
 * walk and discards the images already read.
 */
#include "gif/GifReader.h"

#include <gif_lib.h>

#include <new>

#include "gif/GifLzw.h"

size_t GifImageRecord::rowInRaster(int y) const {
    if (!interlace) return size_t(y);
    const int h = height;
    // The rows held by the first three passes. For h = 10 they are 2, 1 and 2, so display row 6 is
    // at 2 + 1 + 6 / 4 = 4, after rows 0, 8, 4 and 2.
    const int pass1 = (h + 7) / 8, pass2 = (h + 3) / 8, pass3 = (h + 1) / 4;
    if (y % 8 == 0) return size_t(y / 8);
    if (y % 8 == 4) return size_t(pass1 + y / 8);
    if (y % 4 == 2) return size_t(pass1 + pass2 + y / 4);
    return size_t(pass1 + pass2 + pass3 + y / 2);
}

namespace {

// Reads one extension record. The first sub-block of a graphics control extension is a
// control block of the image that follows; the other sub-blocks and other extensions are
// skipped.
bool readExtension(GifFileType* gif, std::vector<GifControlBlock>* controls) {
    int function = 0;
    GifByteType* data = nullptr;
    if (DGifGetExtension(gif, &function, &data) != GIF_OK) return false;
    if (!data) return true;  // an empty extension: its terminator is already read
    if (function == GRAPHICS_EXT_FUNC_CODE) {
        GifControlBlock block;
        // data[0] is the sub-block's length and its content starts at data[1]. The full length is
        // kept even though at most four bytes are copied, because loadGif tests for exactly 4.
        block.byteCount = data[0];
        for (int k = 0; k < 4 && k < block.byteCount; ++k) block.bytes[k] = data[1 + k];
        controls->push_back(block);
    }
    // The remaining sub-blocks must be read up to the terminator, where giflib sets data to null;
    // otherwise the next record type would be read from inside this extension.
    do {
        if (DGifGetExtensionNext(gif, &data) != GIF_OK) return false;
    } while (data);
    return true;
}

// Reads one image: its descriptor (giflib keeps it, with its colour table, in SavedImages)
// and its data sub-blocks, then expands the data.
bool readImage(GifFileType* gif, const GifReadLimits& limits, size_t* rasterBytes, std::vector<uint8_t>* codes,
               GifImageRecord* image) {
    if (DGifGetImageDesc(gif) != GIF_OK) return false;
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0) return false;
    const long pixels = long(desc.Width) * long(desc.Height);
    if (pixels > limits.maxFramePixels) return false;
    const size_t bytes = size_t(pixels) + gif_lzw::kOutputSlack;
    // Written as a subtraction so that the sum cannot wrap: rasterBytes never passes the limit.
    if (bytes > limits.maxRasterBytes - *rasterBytes) return false;
    *rasterBytes += bytes;

    image->left = desc.Left;
    image->top = desc.Top;
    image->width = desc.Width;
    image->height = desc.Height;
    image->interlace = desc.Interlace;
    // DGifGetImageDesc has already counted this image, hence the - 1. SavedImages may move as
    // images are added, but the colour table is a separate allocation, so the pointer lasts.
    image->localColors = gif->SavedImages[gif->ImageCount - 1].ImageDesc.ColorMap;

    int codeSize = 0;
    GifByteType* block = nullptr;
    codes->clear();
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
    while (block) {
        // Copied before the next call because giflib reuses its block buffer; block[0] is the
        // length and is left out.
        codes->insert(codes->end(), block + 1, block + 1 + block[0]);
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    }

    image->raster.reset(new (std::nothrow) uint8_t[bytes]);
    if (!image->raster) return false;
    const gif_lzw::Decoded decoded =
        gif_lzw::decode(codeSize, codes->data(), codes->size(), image->raster.get(), size_t(pixels));
    // Only the pixel count decides, so a stream that fills the frame passes even without an end
    // code.
    return decoded.pixels == size_t(pixels);
}

}  // namespace

bool readGifRecords(GifFileType* gif, const GifReadLimits& limits, std::vector<GifImageRecord>* images) {
    images->clear();
    if (!gif) return false;
    std::vector<GifControlBlock> controls;  // those read since the last image
    std::vector<uint8_t> codes;
    size_t rasterBytes = 0;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    bool ok = true;
    do {
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            ok = false;
            break;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            images->emplace_back();
            GifImageRecord& image = images->back();
            // The swap leaves the pending list empty, so a control block applies to one image
            // only.
            image.controls.swap(controls);
            controls.clear();
            ok = readImage(gif, limits, &rasterBytes, &codes, &image);
        } else if (type == EXTENSION_RECORD_TYPE) {
            ok = readExtension(gif, &controls);
        }
    } while (ok && type != TERMINATE_RECORD_TYPE);
    if (!ok || images->empty()) {
        images->clear();
        return false;
    }
    return true;
}
