// The number conversions that the station's behaviour depends on. A float becomes an
// integer by truncation toward zero; where a stored float is used as a 16-bit value the
// low 16 bits of the truncated 32-bit value are taken. Values that do not fit (NaN,
// infinities, beyond 32 bits) give 0x80000000, as the PC's FPU did.
#pragma once

#include <cmath>
#include <cstdint>

namespace vfs {

inline int32_t trunc_to_int32(double v) {
  if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

inline int16_t low16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu));
}

// Low 16 bits of a float truncated toward zero.
inline int16_t low16_of_trunc(double v) { return low16(trunc_to_int32(v)); }

// 16-bit arithmetic wraps as on the original machine.
inline int16_t wrap16(int32_t v) { return low16(v); }

}  // namespace vfs
