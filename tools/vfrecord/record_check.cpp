/*
 * Finds the first fault in record-file bytes and checks them in a fixed order. The bytes must be
 * non-empty and hold a header. The value count must be finite, whole, in range and a multiple of
 * three, and the length must be what that count implies. Then the header codes must be finite, and
 * finally each entry must pass its own checks. The ring layout's point count is worked out once
 * and passed to entry_fault() for every entry, and grid-kind records are checked against the grid
 * instead.
 */
#include "record_check.h"

#include <cmath>

#include "exam/record_file.h"
#include "pc/float_text.h"
#include "record_fields.h"
#include "records/record_slot.h"
#include "stimulus/ring_layout.h"

namespace vfrecord {

namespace {

std::optional<std::string> header_fault(const RecordFields& f) {
  const struct {
    const char* name;
    float v;
  } floats[] = {{"test code", f.test_code}, {"interval code", f.interval_code}, {"stimulus code", f.stimulus_code}};
  for (const auto& [name, v] : floats) {
    if (!std::isfinite(v)) return std::string(name) + " is not a number (" + pc::float_text(v) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> entry_fault(const RecordFields& f, std::size_t k, int points) {
  const RecordEntry& e = f.entries[k];
  const std::string at = "entry " + std::to_string(k + 1) + ": ";
  if (!std::isfinite(e.time_s)) return at + "time is not a number (" + pc::float_text(e.time_s) + ")";
  if (!std::isfinite(e.value)) return at + "value is not a number (" + pc::float_text(e.value) + ")";
  // Grid-kind entries use point as the column and level as the row; they carry no place, so the
  // layout check does not apply to them.
  if (f.grid_kind()) {
    if (e.point < 0 || e.point >= kGridColumns) return at + "grid column " + std::to_string(e.point) + " outside 0..80";
    if (e.level < 0 || e.level >= kGridRows) return at + "grid row " + std::to_string(e.level) + " outside 0..24";
    return std::nullopt;
  }
  // place is absent when place_points could not locate the point in the ring layout; points serves
  // only the message.
  if (!e.place) {
    return at + "point " + std::to_string(e.point) + " outside the layout of " + std::to_string(points) + " points";
  }
  if (e.level < 0 || e.level > kMaxLevel) return at + "level " + std::to_string(e.level) + " outside 0..3";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> record_fault(std::string_view bytes) {
  if (bytes.empty()) return "empty file";
  const auto fields = decode_record(bytes);
  if (!fields) return "shorter than a record header (" + std::to_string(bytes.size()) + " of 24 bytes)";
  const RecordFields& f = *fields;
  const float count = f.value_count;
  if (!std::isfinite(count)) return "value count is not a number (" + pc::float_text(count) + ")";
  // For example, 7.5 fails as not whole and -3 as out of range, while 9 passes.
  if (count != std::trunc(count) || count < 0 || count > static_cast<float>(vfs::kMaxCells)) {
    return "value count " + pc::float_text(count) + " is no cell count (0 to 506)";
  }
  const auto cells = static_cast<int64_t>(count);
  if (cells == 0) return "value count 0: the file holds no record";
  // 9 cells make 3 entries, but 10 is refused.
  if (cells % 3 != 0) return "value count " + std::to_string(cells) + " is no whole number of entries (3 cells each)";
  const auto want = vfs::record_file_length(cells);
  const auto have = static_cast<int64_t>(bytes.size());
  if (have != want) {
    // Bytes read as record files end one past the largest record (exam/record_file.h).
    const std::string had =
        vfs::longer_than_any_record(bytes) ? "more than " + std::to_string(vfs::kSlotBytes) : std::to_string(have);
    return std::string(have < want ? "shorter" : "longer") + " than its count: " + std::to_string(cells) +
           " cells make " + std::to_string(want) + " bytes, the file has " + had;
  }
  if (auto fault = header_fault(f)) return fault;
  // Worked out once from the header's ring codes and shared by every entry's check.
  const int points = vfs::count_points(vfs::decode_ring_codes(f.outer_ring_code, f.inner_ring_code));
  for (std::size_t k = 0; k < f.entries.size(); ++k) {
    if (auto fault = entry_fault(f, k, points)) return fault;
  }
  return std::nullopt;
}

}  // namespace vfrecord
