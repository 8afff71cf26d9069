#pragma once
// DecodedPictureMemo: decoded pictures kept by file for the life of the process, for a host
// that boots the game many times in one process (the monkey soak restarts the app after
// every end, and each start would decode every picture again). Off unless a host turns it
// on; then Image::initWithImageFile hands out a copy of a picture decoded before, as long
// as its file still has the same size and modification time. Bounded in bytes: past the
// bound nothing more is kept. Any thread (the texture loader decodes on its workers).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DecodedPictureMemo {
public:
    static void setEnabled(bool enabled, size_t maxBytes = size_t(512) << 20);
    static bool isEnabled();

    struct Picture {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
    };
    // A copy of the picture decoded from `fullPath` while the file is unchanged.
    static bool find(const std::string& fullPath, Picture& out);
    static void keep(const std::string& fullPath, const Picture& picture);
    // Forgets every picture (and keeps the memo on or off as it was).
    static void clear();
};

}  // namespace engine
