#pragma once
// ClipMaker: a listening clip cut from a decoded song and made ready to play: silence
// after the song's end where the clip reaches past it, fades in and out, loudness set to
// one target for every clip (EBU R128 integrated loudness, measured with libebur128)
// without letting a peak reach full scale, and MP3 encoding with LAME at 44.1 kHz
// stereo. Deterministic: the same samples give the same bytes.
// Any thread.
#include <cstddef>
#include <string>
#include <vector>

namespace host {

constexpr double kFadeSeconds = 0.3;
constexpr double kTargetLufs = -16.0;
constexpr double kPeakCeiling = 0.891;  // -1 dBFS: room for the encoder's overshoot
constexpr int kMusicKbps = 192;

// Frames [start, start + frames) of interleaved stereo `song`, silence past its end.
std::vector<float> cutClip(const std::vector<float>& song, size_t start, size_t frames);

// Fades the first and the last `seconds` in and out (shorter clips: a third each).
void applyFades(std::vector<float>& clip, double seconds = kFadeSeconds);

// Integrated loudness in LUFS of interleaved stereo 44.1 kHz samples; -HUGE_VAL for
// silence.
double measureLoudness(const std::vector<float>& clip);

struct LoudnessResult {
    double before = 0;   // LUFS
    double gainDb = 0;   // applied
    bool limited = false;  // the peak ceiling kept the clip below the target
};
// Scales `clip` to kTargetLufs, less where its peak would pass kPeakCeiling.
LoudnessResult normaliseLoudness(std::vector<float>& clip);

// Writes `path` (through a hidden temporary beside it, renamed when complete). False,
// with `error` set, on failure.
[[nodiscard]] bool encodeMusicMp3(const std::vector<float>& clip, const std::string& path, std::string* error,
                                  int kbps = kMusicKbps);

}  // namespace host
