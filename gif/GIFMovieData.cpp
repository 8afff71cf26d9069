/*
 * Decodes a GIF held in memory. Both init paths end in initWithData, which copies the bytes into
 * fileData, and loadGif then pulls them back through the read callback. GetTexture borrows the
 * movie's clock to compose one picture.
 */
#include "gif/GIFMovieData.h"

#include <gif_lib.h>

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"

namespace {

int readFromFileData(GifFileType* gif, GifByteType* dst, int len) {
    return int(static_cast<FileData*>(gif->UserData)->ReadData(dst, len));
}

}  // namespace

GIFMovieData::~GIFMovieData() {
    releaseGif();
    backup.resetBitmap();
    fileData.ReleaseData();
    canvas.resetBitmap();
}

bool GIFMovieData::init(const char* name) {
    if (!name) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        releaseGif();
        fileData.ReleaseData();
        return false;
    }
    const std::vector<uint8_t> bytes = files->getDataFromFile(path);
    return initWithData(bytes.data(), long(bytes.size()));
}

bool GIFMovieData::initWithData(const unsigned char* bytes, long size) {
    // SetData accepts zero bytes as a valid empty buffer, so the size test is what refuses empty
    // input.
    if (!fileData.SetData(bytes, size) || fileData.size == 0) {
        releaseGif();
        fileData.ReleaseData();
        return false;
    }
    return loadGif(readFromFileData, &fileData);
}

engine::Texture2D* GIFMovieData::GetTexture(int k) {
    const int n = getFrameCount();
    if (!gif || n < 1) return nullptr;
    const uint32_t earlier = getTime();
    const float step = float(duration()) / float(n);
    // k counts equal slices of the duration, not frames. With 4 frames over 400 ms, k = 2 asks for
    // time 200 whatever the single delays are, and k = 9 is clamped to 4, the full 400.
    setTime(unsigned(step * float(std::min(std::max(k, 0), n))));
    Bitmap* frame = bitmap();
    engine::Texture2D* texture = nullptr;
    engine::Image image;
    if (frame && frame->isValid() &&
        image.initWithRawData(reinterpret_cast<const uint8_t*>(frame->getRGBA()),
                              size_t(frame->getPixelLenth()) * 4, frame->width, frame->height, false)) {
        texture = new engine::Texture2D();
        if (texture->initWithImage(image)) {
            texture->autorelease();
        } else {
            // A texture that failed to load never reaches the pool, so its creation reference is
            // dropped here.
            texture->release();
            texture = nullptr;
        }
    }
    // A decoder whose time was never set keeps the time just used.
    if (earlier != kUnset) setTime(earlier);
    return texture;
}

engine::Texture2D* GIFMovieData::StaticGetTexture(const char* name, int k) {
    GIFMovieData movie;
    if (!movie.init(name)) return nullptr;
    return movie.GetTexture(k);
}
