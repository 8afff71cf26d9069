/*
 * Reduces a song to one energy value per block, then slides a window over those values with a
 * running sum, so placing the clip takes a single pass however long the window is.
 */
#include "host/content/import/ClipWindow.h"

#include <algorithm>

namespace host {

std::vector<float> energyEnvelope(const float* samples, size_t frames) {
    std::vector<float> out;
    out.reserve(frames / kEnergyBlockFrames + 1);
    for (size_t at = 0; at < frames; at += kEnergyBlockFrames) {
        const size_t end = std::min(frames, at + kEnergyBlockFrames);
        double sum = 0;
        for (size_t i = at * 2; i < end * 2; ++i) sum += double(samples[i]) * samples[i];
        out.push_back(float(sum / double((end - at) * 2)));
    }
    return out;
}

size_t loudestWindow(const std::vector<float>& envelope, size_t songFrames, size_t windowFrames) {
    if (windowFrames >= songFrames) return 0;
    const size_t first = songFrames / 10, last = songFrames - songFrames / 10;  // the middle 80 %
    // A 12 s song has a middle part of 9.6 s, so a 10 s window is centred and starts at 1 s.
    if (last - first < windowFrames) return (songFrames - windowFrames) / 2;
    // Candidate starts are the block starts from `first` on whose window ends by `last`.
    const size_t firstBlock = (first + kEnergyBlockFrames - 1) / kEnergyBlockFrames;
    const size_t blocks = (windowFrames + kEnergyBlockFrames - 1) / kEnergyBlockFrames;
    // Rounding the start up to a block can push the window past `last`; `first` itself still fits,
    // by the test above.
    if (firstBlock * kEnergyBlockFrames + windowFrames > last || firstBlock + blocks > envelope.size())
        return first;
    // For a 60 s song and a 10 s window the candidates are blocks 120 to 880.
    const size_t lastBlock = std::min((last - windowFrames) / kEnergyBlockFrames, envelope.size() - blocks);
    double sum = 0;
    for (size_t b = firstBlock; b < firstBlock + blocks; ++b) sum += envelope[b];
    double best = sum;
    size_t bestBlock = firstBlock;
    for (size_t b = firstBlock + 1; b <= lastBlock; ++b) {
        sum += double(envelope[b + blocks - 1]) - envelope[b - 1];
        // The margin keeps rounding noise in the running sum from passing for a louder window.
        if (sum > best * (1 + 1e-9) + 1e-12) {
            best = sum;
            bestBlock = b;
        }
    }
    return bestBlock * kEnergyBlockFrames;
}

}  // namespace host
