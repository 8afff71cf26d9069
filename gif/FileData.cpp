/*
 * Serves a private copy of some bytes in sequence, with readPos moving from 0 towards size.
 */
#include "gif/FileData.h"

#include <cstdlib>
#include <cstring>

FileData::FileData(const unsigned char* bytes, long size) { SetData(bytes, size); }

FileData::~FileData() { ReleaseData(); }

bool FileData::SetData(const unsigned char* bytes, long newSize) {
    // The old buffer goes first, so bytes must not point into it.
    ReleaseData();
    if (newSize < 0 || (newSize > 0 && !bytes)) return false;
    if (newSize == 0) return true;
    data = static_cast<unsigned char*>(std::malloc(size_t(newSize)));
    if (!data) return false;
    std::memcpy(data, bytes, size_t(newSize));
    size = newSize;
    return true;
}

long FileData::ReadData(unsigned char* dst, long len) {
    if (!dst || len <= 0 || readPos >= size) return 0;
    // Comparing with the remainder avoids overflowing readPos + len. Size 10, position 8 and len 5
    // copy 2 bytes.
    const long count = len < size - readPos ? len : size - readPos;
    std::memcpy(dst, data + readPos, size_t(count));
    readPos += count;
    return count;
}

void FileData::ReleaseData() {
    std::free(data);
    data = nullptr;
    size = 0;
    readPos = 0;
}
