#pragma once
// SoundSynth: the PCM of each row of the sound table, 16-bit signed mono at kSampleRate.
// Deterministic (fixed tunes, a seeded generator and a deterministic voice), any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "host/content/ContentTables.h"

namespace host {

constexpr int kSampleRate = 44100;

// Empty, with a reason in `error`, when a clip's voice cannot be made or its words do not
// end within its listening time.
std::vector<int16_t> synthesize(const SoundSpec& sound, std::string* error = nullptr);

}  // namespace host
