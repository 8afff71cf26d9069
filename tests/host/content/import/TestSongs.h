#pragma once
// Songs of our own synthesis for the music import's tests and benchmark: a melody of
// plucked notes over a bass line, stereo 44.1 kHz, in sections each at its own level
// (so a test knows where a song is loud), written in any format the import reads and
// tagged with TagLib.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/content/import/AudioDecoder.h"
#include "host/content/import/SongTags.h"
#include "host/content/import/SongWriter.h"

namespace testsongs {

struct Section {
    double seconds;
    double dbfs;  // peak level of the section
};

// `seed` picks the melody, so songs differ.
inline std::vector<float> synthesize(const std::vector<Section>& sections, uint32_t seed) {
    const int rate = host::kMusicRate;
    double total = 0;
    for (const Section& s : sections) total += s.seconds;
    std::vector<float> out(size_t(total * rate) * 2);
    static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const double noteSeconds = 0.25;
    const size_t noteFrames = size_t(noteSeconds * rate);
    double f = 440, bass = 110;
    size_t at = 0;
    for (const Section& s : sections) {
        const double amp = std::pow(10.0, s.dbfs / 20.0) / 1.6;
        const size_t end = at + size_t(s.seconds * rate);
        for (; at < end && at < out.size() / 2; ++at) {
            const size_t inNote = at % noteFrames;
            if (inNote == 0) {
                f = 261.63 * std::pow(2.0, kScale[next() % 8] / 12.0);
                if (at % (noteFrames * 4) == 0) bass = 65.41 * std::pow(2.0, kScale[next() % 5] / 12.0);
            }
            const double t = double(at) / rate, tn = double(inNote) / rate;
            const double pluck = std::exp(-tn * 6.0);
            const double v = pluck * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t)) +
                             0.5 * std::sin(2 * M_PI * bass * t);
            out[2 * at] = float(amp * v);
            out[2 * at + 1] = float(amp * (0.8 * v + 0.2 * std::sin(2 * M_PI * f * 1.5 * t) * pluck));
        }
    }
    return out;
}

// Writes the song and, when `tags` has a title or an artist, its tags.
inline bool writeTagged(const std::vector<float>& samples, const std::string& path, const host::SongTags& tags,
                        std::string* error) {
    if (!host::writeSong(samples, path, error)) return false;
    if (tags.title.empty() && tags.artist.empty()) return true;
    if (!host::writeSongTags(path, tags)) {
        if (error) *error = "cannot tag " + path;
        return false;
    }
    return true;
}

}  // namespace testsongs
