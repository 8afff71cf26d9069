#pragma once
// FileData: an owned copy of a file's bytes with a read position, the source that
// GIFMovieData's decoder reads from. No virtual operations; not copyable.
#include <cstdint>

class FileData {
public:
    FileData() = default;
    FileData(const unsigned char* bytes, long size);  // copies the bytes
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;
    ~FileData();

    // Replaces the contents with a copy of the bytes; read position 0. False (and empty)
    // for a negative size or when the memory cannot be had.
    bool SetData(const unsigned char* bytes, long size);
    // Copies min(len, size - readPos) bytes to dst and advances; 0 when nothing is left.
    long ReadData(unsigned char* dst, long len);
    void ReleaseData();  // frees the buffer and zeroes all fields

    unsigned char* data = nullptr;  // C heap
    long size = 0;
    long readPos = 0;
};
