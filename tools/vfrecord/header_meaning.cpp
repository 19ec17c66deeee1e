/*
 * Turns a record's header codes into short phrases. The test code becomes a preset or a test mode,
 * followed by a summary of the levels its entries use. The interval code becomes two limits, the
 * stimulus code a size and a colour, and the ring codes a point total with the digit of each ring.
 * Each function stands alone and checks that a float is finite before converting it.
 */
#include "header_meaning.h"

#include <cmath>
#include <optional>
#include <set>

#include "base/conversions.h"
#include "pc/float_text.h"
#include "stimulus/presets.h"
#include "stimulus/ring_layout.h"

namespace vfrecord {

namespace {

std::string count_of_levels(int n) { return std::to_string(n) + (n == 1 ? " level" : " levels"); }

// A set keeps the distinct levels in order, so the range is its first and last. For example,
// levels 3, 1, 3, 2 give "entries at 3 levels (1..3)".
std::string levels_used(const RecordFields& f) {
  std::set<int> levels;
  for (const auto& e : f.entries) levels.insert(e.level);
  if (levels.empty()) return "no entries";
  return "entries at " + count_of_levels(static_cast<int>(levels.size())) + " (" + std::to_string(*levels.begin()) +
         ".." + std::to_string(*levels.rbegin()) + ")";
}

// The preset's test mode and levels; some presets run 4 levels only while the station's
// parameter 11 is set.
std::string preset_meaning(int preset) {
  const std::optional<vfs::PresetInfo> info = vfs::preset_info(preset);
  const std::string name = "preset " + std::to_string(preset);
  // preset_info gives nothing for a number that is not one of the station's presets.
  if (!info) return name + ", not one of the station's 15";
  std::string levels = count_of_levels(info->level_count);
  if (info->level_count_param11 != info->level_count)
    levels += ", " + std::to_string(info->level_count_param11) + " with parameter 11 set";
  return name + " (test mode " + std::to_string(info->test_mode) + ", " + levels + ")";
}

}  // namespace

std::string test_code_meaning(const RecordFields& f) {
  if (!std::isfinite(f.test_code)) return "not a number";
  const int code = vfs::low16_of_trunc(f.test_code);
  std::string what;
  // A negative code names a preset by its magnitude; for example, -5 reads as preset 5.
  if (code < 0) {
    what = preset_meaning(-code);
  } else if (code == 1 || code == 2) {
    what = "test mode " + std::to_string(code) + " without a preset";
  } else if (code == 4) {
    what = "code 4: the station shows no results for it";
  } else {
    what = "unknown code";
  }
  return what + "; " + levels_used(f);
}

std::string interval_code_meaning(float code) {
  if (!std::isfinite(code)) return "not a number";
  // Zero counts as a grid record as well.
  if (code >= 0) return "not negative: a grid record";
  // The code is -(min x 1000) - max, both in seconds.
  const double c = -static_cast<double>(code);
  const double min = std::floor(c / 1000);
  const double max = c - min * 1000;
  char buf[64];
  std::snprintf(buf, sizeof buf, "interval %g to %g s", min, max);
  return buf;
}

std::string stimulus_code_meaning(float code) {
  if (!std::isfinite(code)) return "not a number";
  // The thousands give the size and the remainder the colour; 3002 gives size 3 mm, colour 2.
  // Division truncates toward zero, so a negative value gives a negative size and colour.
  const int32_t v = vfs::trunc_to_int32(code);
  return "size " + std::to_string(v / 1000) + " mm, colour " + std::to_string(v % 1000);
}

std::string ring_codes_meaning(int32_t outer, int32_t inner) {
  const vfs::RingDigits digits = vfs::decode_ring_codes(outer, inner);
  std::string rings;
  for (int r = 0; r < vfs::kRings; ++r) {
    const int d = vfs::ring_digit(digits, r);
    // Rings with digit 0 are not named. When no ring is named, only the total is returned.
    if (d == 0) continue;
    if (!rings.empty()) rings += ", ";
    rings += "ring " + std::to_string(r) + ": " + std::to_string(d);
  }
  const std::string total = std::to_string(vfs::count_points(digits)) + " points";
  if (rings.empty()) return total;
  return total + "; per quadrant " + rings;
}

}  // namespace vfrecord
