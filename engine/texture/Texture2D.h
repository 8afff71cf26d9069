#pragma once
// Texture2D: a decoded picture in memory, RGBA8, rows from top to bottom, as sprites draw
// it. Main thread only once it is in a scene. The renderer backends read getPixels();
// a backend that uploads to a GPU keys its copy on (this, getVersion()).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D() = default;

    // Copies the image's pixels. False for an empty image.
    [[nodiscard]] bool initWithImage(const Image& image);
    // Takes the image's pixels over without copying them (the image is left empty). False,
    // and the image untouched, for an empty image.
    [[nodiscard]] bool initWithImage(Image&& image);
    // Copies width * height * 4 bytes of RGBA8. False when len is too small or a side is 0.
    [[nodiscard]] bool initWithData(const uint8_t* rgba, size_t len, int pixelsWide, int pixelsHigh,
                                    bool premultipliedAlpha = false);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    uint64_t getVersion() const { return version_; }

    // Filtering when scaled: linear (anti-aliased) or nearest. Nearest by default.
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    void setAliasTexParameters() { antiAlias_ = false; }
    bool isAntiAlias() const { return antiAlias_; }

    // The file name the texture was loaded from (its cache key), or empty.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool antiAlias_ = false;
    uint64_t version_ = 0;
    std::string path_;
};

}  // namespace engine
