#pragma once
// SoundSynth: the PCM of each row of the sound table, 16-bit signed mono at kSampleRate.
// Deterministic (fixed tunes and a seeded generator), any thread.
#include <cstdint>
#include <vector>

#include "host/content/ContentTables.h"

namespace host {

constexpr int kSampleRate = 44100;

std::vector<int16_t> synthesize(const SoundSpec& spec);

}  // namespace host
