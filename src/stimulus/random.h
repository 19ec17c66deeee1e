// The station's pseudo-random generator: a 32-bit linear congruential state (state x
// 214013 + 2531011, modulo 2^32) whose draws are bits 16..30 of the new state. It starts
// at 1 with the program and every test reseeds it from the calendar clock.
#pragma once

#include <cstdint>

namespace vfs {

// A draw from 0 to 32767.
int16_t draw_random(uint32_t& state);
void seed_random(uint32_t& state, uint16_t seed);
// The seed of a test: the low 16 bits of the calendar time in seconds.
uint16_t calendar_seed(int64_t calendar_seconds);

}  // namespace vfs
