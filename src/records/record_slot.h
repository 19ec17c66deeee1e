// The examination record in memory: a 2048-byte slot holding a 24-byte header
// (value_count, test_code, interval_code, stimulus_code as floats, outer_ring_code and
// inner_ring_code as longs) and 12-byte trial entries (time_s, value as floats, point
// and level as shorts), all little-endian. The bytes are the record file's bytes; the
// accessors copy in and out, so no field is ever reached through a cast pointer.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vfs {

inline constexpr std::size_t kSlotBytes = 2048;
inline constexpr std::size_t kHeaderBytes = 24;
inline constexpr std::size_t kEntryBytes = 12;

struct RecordSlot {
  std::array<uint8_t, kSlotBytes> bytes{};

  // Raw little-endian access at a byte offset (within the slot).
  uint32_t u32_at(std::size_t offset) const {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return v;
  }
  void set_u32_at(std::size_t offset, uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  float float_at(std::size_t offset) const { return std::bit_cast<float>(u32_at(offset)); }
  void set_float_at(std::size_t offset, float v) { set_u32_at(offset, std::bit_cast<uint32_t>(v)); }
  int32_t long_at(std::size_t offset) const { return static_cast<int32_t>(u32_at(offset)); }
  void set_long_at(std::size_t offset, int32_t v) { set_u32_at(offset, static_cast<uint32_t>(v)); }
  int16_t short_at(std::size_t offset) const {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
  }
  void set_short_at(std::size_t offset, int16_t v) {
    bytes[offset] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  }

  // Header.
  float value_count() const { return float_at(0); }
  void set_value_count(float v) { set_float_at(0, v); }
  float test_code() const { return float_at(4); }
  void set_test_code(float v) { set_float_at(4, v); }
  float interval_code() const { return float_at(8); }
  void set_interval_code(float v) { set_float_at(8, v); }
  float stimulus_code() const { return float_at(12); }
  void set_stimulus_code(float v) { set_float_at(12, v); }
  int32_t outer_ring_code() const { return long_at(16); }
  void set_outer_ring_code(int32_t v) { set_long_at(16, v); }
  int32_t inner_ring_code() const { return long_at(20); }
  void set_inner_ring_code(int32_t v) { set_long_at(20, v); }

  // Trial entry k (from 0); callers keep k below kMaxEntries.
  static constexpr std::size_t kMaxEntries = (kSlotBytes - kHeaderBytes) / kEntryBytes;  // 168
  static constexpr std::size_t entry_offset(std::size_t k) { return kHeaderBytes + k * kEntryBytes; }
  float entry_time_s(std::size_t k) const { return float_at(entry_offset(k)); }
  float entry_value(std::size_t k) const { return float_at(entry_offset(k) + 4); }
  int16_t entry_point(std::size_t k) const { return short_at(entry_offset(k) + 8); }
  int16_t entry_level(std::size_t k) const { return short_at(entry_offset(k) + 10); }
  void set_entry_time_s(std::size_t k, float v) { set_float_at(entry_offset(k), v); }
  void set_entry_value(std::size_t k, float v) { set_float_at(entry_offset(k) + 4, v); }
  void set_entry_point(std::size_t k, int16_t v) { set_short_at(entry_offset(k) + 8, v); }
  void set_entry_level(std::size_t k, int16_t v) { set_short_at(entry_offset(k) + 10, v); }
};

}  // namespace vfs
