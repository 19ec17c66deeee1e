// The examination record in memory: a 2048-byte slot holding a 24-byte header
// (value_count, test_code, interval_code, stimulus_code as floats, outer_ring_code and
// inner_ring_code as longs) and 12-byte trial entries (time_s, value as floats, point
// and level as shorts), all little-endian. The bytes are the record file's bytes; the
// accessors copy in and out, so no field is ever reached through a cast pointer. A
// record file is the first 24 + 4n bytes of a slot whose value_count is n.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "pc/little_endian.h"

namespace vfs {

inline constexpr std::size_t kSlotBytes = 2048;
inline constexpr std::size_t kHeaderBytes = 24;
inline constexpr std::size_t kEntryBytes = 12;
// value_count counts 4-byte cells behind the header (three per trial entry).
inline constexpr std::size_t kCellBytes = 4;
inline constexpr int32_t kMaxCells = static_cast<int32_t>((kSlotBytes - kHeaderBytes) / kCellBytes);  // 506

// The length of a record file holding `cells` cells: the header and the cells, 24 + 4n.
constexpr int64_t record_file_length(int64_t cells) {
  return static_cast<int64_t>(kHeaderBytes) + cells * static_cast<int64_t>(kCellBytes);
}

struct RecordSlot {
  std::array<uint8_t, kSlotBytes> bytes{};

  // Raw little-endian access at a byte offset (within the slot).
  uint32_t u32_at(std::size_t offset) const { return pc::load_le32(bytes.data() + offset); }
  void set_u32_at(std::size_t offset, uint32_t v) { pc::store_le32(bytes.data() + offset, v); }
  float float_at(std::size_t offset) const { return std::bit_cast<float>(u32_at(offset)); }
  void set_float_at(std::size_t offset, float v) { set_u32_at(offset, std::bit_cast<uint32_t>(v)); }
  int32_t long_at(std::size_t offset) const { return static_cast<int32_t>(u32_at(offset)); }
  void set_long_at(std::size_t offset, int32_t v) { set_u32_at(offset, static_cast<uint32_t>(v)); }
  int16_t short_at(std::size_t offset) const { return static_cast<int16_t>(pc::load_le16(bytes.data() + offset)); }
  void set_short_at(std::size_t offset, int16_t v) { pc::store_le16(bytes.data() + offset, static_cast<uint16_t>(v)); }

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

// The bytes of the record file of a slot holding `cells` cells (at most the slot).
inline std::string record_file_bytes(const RecordSlot& slot, std::size_t cells) {
  const auto length =
      std::min<std::size_t>(static_cast<std::size_t>(record_file_length(static_cast<int64_t>(cells))), kSlotBytes);
  return std::string(reinterpret_cast<const char*>(slot.bytes.data()), length);
}

}  // namespace vfs
