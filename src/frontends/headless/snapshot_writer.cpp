#include "frontends/headless/snapshot_writer.h"

#include <cstdio>
#include <fstream>

#include "frontends/common/png_writer.h"
#include "frontends/headless/event_log.h"
#include "pc/cp866.h"

namespace frontends {

namespace {

// Everything that makes the visible screen what it is.
std::vector<uint8_t> state_of(const ScreenView& v) {
  std::vector<uint8_t> s;
  s.push_back(static_cast<uint8_t>(v.mode));
  s.push_back(static_cast<uint8_t>(v.page));
  for (auto c : v.palette)
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<uint8_t>(c >> (8 * i)));
  if (v.graphics) {
    s.insert(s.end(), v.pixels.begin(), v.pixels.end());
  } else {
    s.push_back(static_cast<uint8_t>(v.cursor_row));
    s.push_back(static_cast<uint8_t>(v.cursor_col));
    s.push_back(v.cursor_visible ? 1 : 0);
    s.insert(s.end(), v.text.begin(), v.text.end());
  }
  return s;
}

}  // namespace

std::string text_snapshot_json(const ScreenView& v) {
  std::string out = "{\"mode\":" + std::to_string(v.mode) + ",\"page\":" + std::to_string(v.page) +
                    ",\"cursor\":{\"row\":" + std::to_string(v.cursor_row) +
                    ",\"col\":" + std::to_string(v.cursor_col) +
                    ",\"visible\":" + (v.cursor_visible ? "true" : "false") + "},\"palette\":[";
  for (std::size_t i = 0; i < v.palette.size(); ++i) {
    if (i) out.push_back(',');
    out += std::to_string(v.palette[i]);
  }
  out += "],\"text\":[";
  static const char* hex = "0123456789ABCDEF";
  std::string attrs = "\"attr\":[";
  for (int row = 0; row < 25; ++row) {
    std::string chars, attr_hex;
    for (int col = 0; col < 80; ++col) {
      std::size_t at = static_cast<std::size_t>((row * 80 + col) * 2);
      uint8_t ch = at < v.text.size() ? v.text[at] : 0;
      uint8_t a = at + 1 < v.text.size() ? v.text[at + 1] : 0;
      pc::append_utf8(chars, pc::cp866_to_unicode(ch));
      attr_hex.push_back(hex[a >> 4]);
      attr_hex.push_back(hex[a & 15]);
    }
    if (row) {
      out.push_back(',');
      attrs.push_back(',');
    }
    out += EventLog::quote(chars);
    attrs += "\"" + attr_hex + "\"";
  }
  out += "]," + attrs + "]}";
  return out;
}

std::string SnapshotWriter::update(const ScreenView& view) {
  std::vector<uint8_t> state = state_of(view);
  if (!last_name_.empty() && state == last_state_) return last_name_;
  char name[16];
  std::snprintf(name, sizeof name, "%04d", ++count_);
  if (view.graphics) {
    write_indexed_png(dir_ / (std::string(name) + ".png"), view.width, view.height, view.pixels, view.palette);
  } else {
    std::ofstream out(dir_ / (std::string(name) + ".json"), std::ios::binary);
    out << text_snapshot_json(view) << "\n";
  }
  last_state_ = std::move(state);
  last_name_ = name;
  return last_name_;
}

}  // namespace frontends
