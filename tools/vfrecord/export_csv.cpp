#include "export_csv.h"

#include "float_text.h"
#include "hex_text.h"

namespace vfrecord {

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csv_header() {
  return "file,value_count,test_code,interval_code,stimulus_code,outer_ring_code,inner_ring_code,"
         "entry,time_s,value,point,level,ring,quadrant,x,y,trailing\n";
}

std::string csv_rows(const std::string& file, const RecordFields& f) {
  const std::string head = csv_field(file) + "," + float_text(f.value_count) + "," + float_text(f.test_code) + "," +
                           float_text(f.interval_code) + "," + float_text(f.stimulus_code) + "," +
                           std::to_string(f.outer_ring_code) + "," + std::to_string(f.inner_ring_code) + ",";
  const std::string trailing = hex_text(f.rest);
  std::string out;
  for (std::size_t k = 0; k < f.entries.size(); ++k) {
    const RecordEntry& e = f.entries[k];
    out += head + std::to_string(k + 1) + "," + float_text(e.time_s) + "," + float_text(e.value) + "," +
           std::to_string(e.point) + "," + std::to_string(e.level) + ",";
    if (e.place) {
      out += std::to_string(e.place->ring) + "," + std::to_string(e.place->quadrant) + "," +
             std::to_string(e.place->x) + "," + std::to_string(e.place->y);
    } else {
      out += ",,,";
    }
    out += "," + trailing + "\n";
  }
  return out;
}

}  // namespace vfrecord
