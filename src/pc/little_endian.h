// Little-endian 16- and 32-bit values in byte buffers, as the PC's files and the
// station's records hold them. The bytes are copied (memcpy), never reached through a
// cast pointer, and put in order on any host.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace pc {

namespace detail {
// The same conversion both ways: a byte swap on a big-endian host, nothing otherwise.
constexpr uint16_t to_little(uint16_t v) {
  if constexpr (std::endian::native == std::endian::big) return static_cast<uint16_t>((v >> 8) | (v << 8));
  return v;
}
constexpr uint32_t to_little(uint32_t v) {
  if constexpr (std::endian::native == std::endian::big)
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  return v;
}
}  // namespace detail

inline uint16_t load_le16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return detail::to_little(v);
}

inline uint32_t load_le32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return detail::to_little(v);
}

inline void store_le16(uint8_t* p, uint16_t v) {
  v = detail::to_little(v);
  std::memcpy(p, &v, sizeof v);
}

inline void store_le32(uint8_t* p, uint32_t v) {
  v = detail::to_little(v);
  std::memcpy(p, &v, sizeof v);
}

}  // namespace pc
