#pragma once
// The calendar clock as the game sees it, for seeding random numbers and stamping dates
// (never for timing: frame time comes from the host). A host that must be reproducible
// (the headless runner, tests) pins it to a fixed moment.
#include <ctime>

namespace engine {

std::time_t currentTime();
// Pins currentTime() to `moment`; a negative moment unpins it.
void pinCurrentTime(std::time_t moment);

}  // namespace engine
