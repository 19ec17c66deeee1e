/*
 * Implements the generator's step, its reseeding, and the derivation of a test's seed from
 * calendar seconds.
 */
#include "stimulus/random.h"

namespace vfs {

int16_t draw_random(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int16_t>((state >> 16) & 0x7FFFu);
}

void seed_random(uint32_t& state, uint16_t seed) { state = seed; }

uint16_t calendar_seed(int64_t calendar_seconds) {
  return static_cast<uint16_t>(static_cast<uint64_t>(calendar_seconds) & 0xFFFFu);
}

}  // namespace vfs
