#include "show_record.h"

#include <algorithm>
#include <array>
#include <vector>

#include "float_text.h"
#include "header_meaning.h"

namespace vfrecord {

namespace {

using Row = std::array<std::string, 9>;

Row entry_row(std::size_t k, const RecordEntry& e) {
  Row r{std::to_string(k + 1), float_text(e.time_s), float_text(e.value), std::to_string(e.point),
        std::to_string(e.level)};
  if (e.place) {
    r[5] = std::to_string(e.place->ring);
    r[6] = std::to_string(e.place->quadrant);
    r[7] = std::to_string(e.place->x);
    r[8] = std::to_string(e.place->y);
  } else {
    r[5] = r[6] = r[7] = r[8] = "-";
  }
  return r;
}

std::string table(const std::vector<Row>& rows) {
  std::array<std::size_t, 9> w{};
  for (const Row& r : rows)
    for (std::size_t c = 0; c < r.size(); ++c) w[c] = std::max(w[c], r[c].size());
  std::string out;
  for (const Row& r : rows) {
    std::string line;
    for (std::size_t c = 0; c < r.size(); ++c) {
      line += std::string(w[c] - r[c].size() + (c ? 2 : 0), ' ') + r[c];
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

std::string show_record(const std::string& name, const RecordFields& f) {
  std::string out = name + "\n";
  out += "  value count     " + float_text(f.value_count) + " (" + std::to_string(f.entries.size()) + " entries)\n";
  out += "  test code       " + float_text(f.test_code) + ": " + test_code_meaning(f) + "\n";
  out += "  interval code   " + float_text(f.interval_code) + ": " + interval_code_meaning(f.interval_code) + "\n";
  out += "  stimulus code   " + float_text(f.stimulus_code) + ": " + stimulus_code_meaning(f.stimulus_code) + "\n";
  out += "  ring codes      " + std::to_string(f.outer_ring_code) + " " + std::to_string(f.inner_ring_code) + ": " +
         (f.grid_kind() ? std::string("grid record, points are grid columns and levels rows")
                        : ring_codes_meaning(f.outer_ring_code, f.inner_ring_code)) +
         "\n";
  if (!f.rest.empty()) out += "  trailing bytes  " + std::to_string(f.rest.size()) + "\n";
  std::vector<Row> rows{{"entry", "time_s", "value", "point", "level", "ring", "quadrant", "x", "y"}};
  for (std::size_t k = 0; k < f.entries.size(); ++k) rows.push_back(entry_row(k, f.entries[k]));
  return out + table(rows);
}

}  // namespace vfrecord
