#pragma once
// ClipWindow: where in a song its listening clip lies: the loudest sustained stretch of
// the listening length, judged by short-term energy (mean square of both channels in
// blocks of 50 ms) over the whole song, with the first and the last tenth left out
// (intros and fade-outs are rarely where a song is most itself).
// Pure functions, any thread.
#include <cstddef>
#include <vector>

namespace host {

constexpr size_t kEnergyBlockFrames = 2205;  // 50 ms at 44.1 kHz

// Mean square energy per block of interleaved stereo `samples` (`frames` frames); the
// last block may be shorter.
std::vector<float> energyEnvelope(const float* samples, size_t frames);

// The first frame of the clip: the window of `windowFrames` whose blocks have the most
// energy, starting on a block and lying within the middle 80 % of the song; the earliest
// of equal windows. A song whose middle part is shorter than the window gets the window
// centred in the song; a song shorter than it starts at 0.
size_t loudestWindow(const std::vector<float>& envelope, size_t songFrames, size_t windowFrames);

}  // namespace host
