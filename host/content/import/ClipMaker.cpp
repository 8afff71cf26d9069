#include "host/content/import/ClipMaker.h"

#include <lame.h>
#include <ebur128.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/content/AudioFiles.h"
#include "host/content/import/AudioDecoder.h"

namespace host {
namespace {

struct LameCloser {
    void operator()(lame_global_flags* l) const { lame_close(l); }
};
struct LoudnessCloser {
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<float> cutClip(const std::vector<float>& song, size_t start, size_t frames) {
    std::vector<float> clip(frames * 2, 0.0f);
    const size_t songFrames = song.size() / 2;
    if (start < songFrames) {
        const size_t n = std::min(frames, songFrames - start);
        std::copy(song.begin() + std::ptrdiff_t(start * 2), song.begin() + std::ptrdiff_t((start + n) * 2), clip.begin());
    }
    return clip;
}

void applyFades(std::vector<float>& clip, double seconds) {
    const size_t frames = clip.size() / 2;
    const size_t fade = std::min(size_t(seconds * kMusicRate), frames / 3);
    for (size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        clip[2 * i] *= g;
        clip[2 * i + 1] *= g;
        const size_t j = frames - 1 - i;
        clip[2 * j] *= g;
        clip[2 * j + 1] *= g;
    }
}

double measureLoudness(const std::vector<float>& clip) {
    std::unique_ptr<ebur128_state, LoudnessCloser> st(ebur128_init(2, kMusicRate, EBUR128_MODE_I));
    if (!st || clip.size() < 2) return -HUGE_VAL;
    if (ebur128_add_frames_float(st.get(), clip.data(), clip.size() / 2) != EBUR128_SUCCESS) return -HUGE_VAL;
    double lufs = -HUGE_VAL;
    if (ebur128_loudness_global(st.get(), &lufs) != EBUR128_SUCCESS) return -HUGE_VAL;
    return lufs;
}

LoudnessResult normaliseLoudness(std::vector<float>& clip) {
    LoudnessResult r;
    r.before = measureLoudness(clip);
    if (!std::isfinite(r.before)) return r;  // silence stays silence
    float peak = 0;
    for (const float v : clip) peak = std::max(peak, std::fabs(v));
    double gain = std::pow(10.0, (kTargetLufs - r.before) / 20.0);
    if (peak > 0 && gain * peak > kPeakCeiling) {
        gain = kPeakCeiling / peak;
        r.limited = true;
    }
    r.gainDb = 20.0 * std::log10(gain);
    for (float& v : clip) v = float(v * gain);
    return r;
}

bool encodeMusicMp3(const std::vector<float>& clip, const std::string& path, std::string* error, int kbps) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const size_t frames = clip.size() / 2;
    if (frames == 0) return fail("no samples");
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) return fail("cannot start the MP3 encoder");
    lame_set_in_samplerate(lame.get(), kMusicRate);
    lame_set_out_samplerate(lame.get(), kMusicRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), kbps);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 7);  // LAME's fast setting; bit rate, not effort, sets the quality here
    lame_set_findReplayGain(lame.get(), 0);
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) return fail("the MP3 encoder refuses its settings");

    std::vector<unsigned char> mp3(size_t(1.25 * double(frames)) + 7200 + 16384);
    const int chunk = 1 << 16;
    size_t used = 0;
    for (size_t at = 0; at < frames; at += size_t(chunk)) {
        const int n = int(std::min(frames - at, size_t(chunk)));
        if (mp3.size() - used < size_t(1.25 * n) + 7200) mp3.resize(used + size_t(1.25 * n) + 7200);
        const int got = lame_encode_buffer_interleaved_ieee_float(lame.get(), clip.data() + at * 2, n,
                                                                  mp3.data() + used, int(mp3.size() - used));
        if (got < 0) return fail("the MP3 encoder failed");
        used += size_t(got);
    }
    if (mp3.size() - used < 7200) mp3.resize(used + 7200);
    const int tail = lame_encode_flush(lame.get(), mp3.data() + used, int(mp3.size() - used));
    if (tail < 0) return fail("the MP3 encoder failed");
    used += size_t(tail);

    TempFile part(hiddenSibling(path, ".part"));
    {
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(part.path.c_str(), "wb"));
        if (!f) return fail("cannot write " + part.path + ": " + std::strerror(errno));
        if (std::fwrite(mp3.data(), 1, used, f.get()) != used) return fail("cannot write " + part.path);
        if (std::fclose(f.release()) != 0) return fail("cannot write " + part.path);
    }
    if (std::rename(part.path.c_str(), path.c_str()) != 0)
        return fail("cannot rename to " + path + ": " + std::strerror(errno));
    part.path.clear();
    return true;
}

}  // namespace host
