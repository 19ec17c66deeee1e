#include "export_json.h"

#include <cmath>
#include <cstdio>

#include "float_text.h"
#include "hex_text.h"

namespace vfrecord {

namespace {

std::string json_float(float v) {
  if (std::isfinite(v)) return float_text(v);
  std::string quoted(1, '"');
  quoted += float_text(v);
  quoted += '"';
  return quoted;
}

}  // namespace

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7e) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string json_record(const std::string& file, const RecordFields& f) {
  std::string out = "{\"file\": " + json_string(file) + ", \"value_count\": " + json_float(f.value_count) +
                    ", \"test_code\": " + json_float(f.test_code) +
                    ", \"interval_code\": " + json_float(f.interval_code) +
                    ", \"stimulus_code\": " + json_float(f.stimulus_code) +
                    ", \"outer_ring_code\": " + std::to_string(f.outer_ring_code) +
                    ", \"inner_ring_code\": " + std::to_string(f.inner_ring_code) + ", \"trailing\": \"" +
                    hex_text(f.rest) + "\", \"entries\": [";
  for (std::size_t k = 0; k < f.entries.size(); ++k) {
    const RecordEntry& e = f.entries[k];
    out += k ? ",\n  " : "\n  ";
    out += "{\"entry\": " + std::to_string(k + 1) + ", \"time_s\": " + json_float(e.time_s) +
           ", \"value\": " + json_float(e.value) + ", \"point\": " + std::to_string(e.point) +
           ", \"level\": " + std::to_string(e.level) + ", ";
    if (e.place) {
      out += "\"ring\": " + std::to_string(e.place->ring) + ", \"quadrant\": " + std::to_string(e.place->quadrant) +
             ", \"x\": " + std::to_string(e.place->x) + ", \"y\": " + std::to_string(e.place->y) + "}";
    } else {
      out += "\"ring\": null, \"quadrant\": null, \"x\": null, \"y\": null}";
    }
  }
  return out + (f.entries.empty() ? "]}" : "\n]}");
}

}  // namespace vfrecord
