/*
 * Converts between record-file bytes and RecordFields by way of a RecordSlot. decode_record copies
 * at most a slot's bytes, reads the header and as many whole entries as both the bytes and the
 * slot allow, keeps the remaining bytes in rest, and then places each entry's point. encode_record
 * writes the fields into a fresh slot and appends rest, so the bytes behind the entries come back
 * unchanged.
 */
#include "record_fields.h"

#include <algorithm>

#include "base/configuration.h"
#include "base/conversions.h"
#include "records/record_slot.h"
#include "stimulus/place_stimulus.h"
#include "stimulus/ring_layout.h"

namespace vfrecord {

bool RecordFields::grid_kind() const { return vfs::low16_of_trunc(interval_code) >= 0; }

void place_points(RecordFields& fields) {
  const vfs::RingDigits digits = vfs::decode_ring_codes(fields.outer_ring_code, fields.inner_ring_code);
  constexpr int16_t width = vfs::kDefaultScreenWidth;
  constexpr int16_t height = vfs::kDefaultScreenHeight;
  for (RecordEntry& e : fields.entries) {
    // Cleared first, so a second call, as import makes, never keeps a place from earlier codes or
    // from a record that is now of the grid kind.
    e.place.reset();
    if (fields.grid_kind()) continue;
    const auto ring = vfs::locate_point(digits, e.point);
    const auto offset = vfs::ring_point_offset(digits, e.point, width, height);
    // An entry whose point the layout does not have keeps no place, and record_fault reports it.
    if (!ring || !offset) continue;
    // The offsets are from the centre of the default test screen: x is width / 2 + dx and y is
    // height / 2 + dy.
    e.place = PointPlace{ring->ring, ring->quadrant, width / 2 + offset->dx, height / 2 + offset->dy};
  }
}

std::optional<RecordFields> decode_record(std::string_view bytes) {
  if (bytes.size() < vfs::kHeaderBytes) return std::nullopt;
  vfs::RecordSlot slot;
  std::copy_n(bytes.begin(), std::min(bytes.size(), vfs::kSlotBytes), slot.bytes.begin());
  RecordFields f;
  f.value_count = slot.value_count();
  f.test_code = slot.test_code();
  f.interval_code = slot.interval_code();
  f.stimulus_code = slot.stimulus_code();
  f.outer_ring_code = slot.outer_ring_code();
  f.inner_ring_code = slot.inner_ring_code();
  // For 54 bytes, (54 - 24) / 12 gives 2 whole entries, and the bytes after the second entry,
  // including any beyond a slot, go to rest.
  const std::size_t whole = std::min((std::min(bytes.size(), vfs::kSlotBytes) - vfs::kHeaderBytes) / vfs::kEntryBytes,
                                     vfs::RecordSlot::kMaxEntries);
  for (std::size_t k = 0; k < whole; ++k) {
    f.entries.push_back(
        {slot.entry_time_s(k), slot.entry_value(k), slot.entry_point(k), slot.entry_level(k), std::nullopt});
  }
  f.rest = std::string(bytes.substr(vfs::RecordSlot::entry_offset(whole)));
  place_points(f);
  return f;
}

std::string encode_record(const RecordFields& f) {
  vfs::RecordSlot slot;
  slot.set_value_count(f.value_count);
  slot.set_test_code(f.test_code);
  slot.set_interval_code(f.interval_code);
  slot.set_stimulus_code(f.stimulus_code);
  slot.set_outer_ring_code(f.outer_ring_code);
  slot.set_inner_ring_code(f.inner_ring_code);
  // Entries past kMaxEntries are not written, and the length covers only the header and the n
  // entries that were written.
  const std::size_t n = std::min(f.entries.size(), vfs::RecordSlot::kMaxEntries);
  for (std::size_t k = 0; k < n; ++k) {
    slot.set_entry_time_s(k, f.entries[k].time_s);
    slot.set_entry_value(k, f.entries[k].value);
    slot.set_entry_point(k, f.entries[k].point);
    slot.set_entry_level(k, f.entries[k].level);
  }
  const auto length = vfs::RecordSlot::entry_offset(n);
  return std::string(reinterpret_cast<const char*>(slot.bytes.data()), length) + f.rest;
}

}  // namespace vfrecord
