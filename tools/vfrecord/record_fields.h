// A record file taken apart into its fields and put together again, byte for byte: the
// header, every whole 12-byte entry the file holds (never more than a slot holds), and
// the bytes behind them. Each entry carries where its point lies (ring, quadrant and
// screen position), decoded from the record's ring codes as the station places stimuli;
// records of the grid kind (a non-negative interval code) have no such place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vfrecord {

struct PointPlace {
  int ring = 0;      // 0 innermost
  int quadrant = 0;  // 0 upper left, 1 upper right, 2 lower right, 3 lower left
  int x = 0;         // the point's pixel on the station's 640 x 350 test screen
  int y = 0;
};

struct RecordEntry {
  float time_s = 0;
  float value = 0;
  int16_t point = 0;
  int16_t level = 0;
  std::optional<PointPlace> place;
};

struct RecordFields {
  float value_count = 0;
  float test_code = 0;
  float interval_code = 0;
  float stimulus_code = 0;
  int32_t outer_ring_code = 0;
  int32_t inner_ring_code = 0;
  std::vector<RecordEntry> entries;
  std::string rest;  // the file's bytes behind the whole entries

  bool grid_kind() const;
};

// Nothing for a file shorter than the 24-byte header.
std::optional<RecordFields> decode_record(std::string_view bytes);
std::string encode_record(const RecordFields& fields);
// The places of the entries' points from the header's ring codes (decode_record does it;
// import does it again for what it read).
void place_points(RecordFields& fields);

}  // namespace vfrecord
