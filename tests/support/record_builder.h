// Records for tests: header fields and entries into a RecordSlot, and the bytes of the
// record file that holds it (the record layout's own record_file_bytes, as many cells as
// the record counts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/record_slot.h"

namespace testing_support {

struct RecordEntry {
  float value = 0.0f;
  int16_t point = 0;
  int16_t level = 0;
};

// Stores the entries (at most the slot's capacity), entry k stamped first_time_s +
// k * time_step_s, and counts three cells per entry given.
void store_entries(vfs::RecordSlot& slot, const std::vector<RecordEntry>& entries, float first_time_s = 1.0f,
                   float time_step_s = 1.0f);

struct RecordBuilder {
  float test_code = 0.0f;
  float interval_code = 0.0f;
  float stimulus_code = 0.0f;
  int32_t outer_ring_code = 0;
  int32_t inner_ring_code = 0;
  std::vector<RecordEntry> entries;
  float first_time_s = 1.0f;
  float time_step_s = 1.0f;

  vfs::RecordSlot slot() const;
  // Writes the header fields and entries into a slot, leaving its other bytes.
  void write_into(vfs::RecordSlot& slot) const;
  std::string file_bytes() const;
};

// The bytes of a record file holding the record's value_count cells.
std::string record_file_bytes(const vfs::RecordSlot& slot);

}  // namespace testing_support
