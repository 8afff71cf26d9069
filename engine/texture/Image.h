#pragma once
// Image: a picture decoded into memory as RGBA8, rows from top to bottom.
// Any thread (the texture loader decodes on its worker threads). Decoding reads outside
// input: a damaged or hostile file makes init* return false, never crash.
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

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // Writes the pixels as an 8-bit RGBA PNG. False on any I/O or encoder error.
    [[nodiscard]] bool saveToFile(const std::string& fullPath) const;

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

}  // namespace engine
