#pragma once
// SongWriter: writes stereo 44.1 kHz samples as a music file of the kind the file name
// says: ".mp3" with LAME, ".ogg" (Vorbis), ".flac", ".m4a" (AAC) and ".wav" (16-bit
// PCM) with FFmpeg's encoders. The tests and the benchmark make their music folders with
// it; the import itself only writes MP3 clips (ClipMaker).
// Any thread.
#include <string>
#include <vector>

namespace host {

[[nodiscard]] bool writeSong(const std::vector<float>& stereo, const std::string& path, std::string* error);

}  // namespace host
