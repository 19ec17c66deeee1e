// The two random sources of a simulated examination: the station's own generator, which
// orders the presentations exactly as a test run does, and an independent one for the
// subject's variability. Both are plain integer arithmetic, so the samples come out the
// same on every machine.
#pragma once

#include <cstdint>

namespace samplegen {

// State x 214013 + 2531011 (mod 2^32); bits 16..30 of the new state.
class StationRandom {
 public:
  explicit StationRandom(uint16_t seed) : state_(seed) {}
  int draw() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

class SubjectNoise {
 public:
  explicit SubjectNoise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Uniform in [0, 1).
  double uniform() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  // Roughly normal with mean 0 and deviation 1 (sum of twelve uniforms).
  double normal() {
    double sum = 0.0;
    for (int i = 0; i < 12; ++i) sum += uniform();
    return sum - 6.0;
  }

 private:
  uint64_t state_;
};

}  // namespace samplegen
