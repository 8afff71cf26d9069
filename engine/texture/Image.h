#pragma once
// Image: a picture decoded into memory as RGBA8, rows from top to bottom.
// Any thread (the texture loader decodes on its worker threads); one Image is used by one
// thread at a time. Decoding reads outside input: a damaged or hostile file makes init*
// return false, never crash, and leaves the image empty. Every PNG colour type and bit
// depth decodes to RGBA8 with straight (not premultiplied) alpha; tRNS becomes alpha.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // Decodes a PNG file (full path). False when missing or undecodable.
    [[nodiscard]] bool initWithImageFile(const std::string& fullPath);
    // Decodes PNG bytes in memory.
    [[nodiscard]] bool initWithImageData(const uint8_t* data, size_t len);
    // Copies width * height * 4 bytes of RGBA8.
    [[nodiscard]] bool initWithRawData(const uint8_t* rgba, size_t len, int width, int height,
                                       bool premultipliedAlpha = false);

    // Makes the picture width x height with straight alpha, reusing the pixel buffer where it
    // is large enough; the pixels' values are left as they were (a drawing target fills them).
    // False, and empty, for a side of 0 or less.
    bool resetBlank(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    // Hands the pixel buffer over and leaves the image empty.
    std::vector<uint8_t> takePixels();

    // How hard the PNG encoder works: SMALL (every row filter tried, the default deflate
    // level) for files that ship; FAST (no row filters, the fastest deflate level: several
    // times quicker, files about half again as large) for screenshots.
    enum class PngCompression { SMALL, FAST };

    // Writes the pixels as an 8-bit RGBA PNG. False on any I/O or encoder error.
    [[nodiscard]] bool saveToFile(const std::string& fullPath, PngCompression compression = PngCompression::SMALL) const;
    // Encodes the pixels as an 8-bit RGBA PNG into `out` (replaced). The same pixels and
    // compression always give the same bytes. False for an empty image or an encoder error.
    [[nodiscard]] bool encodePng(std::vector<uint8_t>& out, PngCompression compression = PngCompression::SMALL) const;

    // Largest side accepted by the decoder; bigger pictures are refused, not truncated.
    static constexpr int kMaxSide = 8192;

private:
    bool decodeFile(const std::string& fullPath);

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

}  // namespace engine
