/*
 * Fills RecordSlots for tests: store_entries writes the timed entries, RecordBuilder adds the
 * header codes on top, and record_file_bytes turns a slot into file bytes.
 */
#include "support/record_builder.h"

namespace testing_support {

void store_entries(vfs::RecordSlot& slot, const std::vector<RecordEntry>& entries, float first_time_s,
                   float time_step_s) {
  slot.set_value_count(3.0f * static_cast<float>(entries.size()));
  for (std::size_t k = 0; k < entries.size() && k < vfs::RecordSlot::kMaxEntries; ++k) {
    // With the default times, entry 2 is stamped 1 + 1 * 2 = 3 seconds.
    slot.set_entry_time_s(k, first_time_s + time_step_s * static_cast<float>(k));
    slot.set_entry_value(k, entries[k].value);
    slot.set_entry_point(k, entries[k].point);
    slot.set_entry_level(k, entries[k].level);
  }
}

vfs::RecordSlot RecordBuilder::slot() const {
  vfs::RecordSlot r;
  write_into(r);
  return r;
}

void RecordBuilder::write_into(vfs::RecordSlot& r) const {
  store_entries(r, entries, first_time_s, time_step_s);
  r.set_test_code(test_code);
  r.set_interval_code(interval_code);
  r.set_stimulus_code(stimulus_code);
  r.set_outer_ring_code(outer_ring_code);
  r.set_inner_ring_code(inner_ring_code);
}

std::string RecordBuilder::file_bytes() const { return record_file_bytes(slot()); }

std::string record_file_bytes(const vfs::RecordSlot& slot) {
  // value_count is a float holding the cell count; three entries give 9.0, so nine cells go into
  // the file.
  return vfs::record_file_bytes(slot, static_cast<std::size_t>(slot.value_count()));
}

}  // namespace testing_support
