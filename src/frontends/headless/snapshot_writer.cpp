/*
 * Writes a screen snapshot only when the visible screen has changed since the last one written:
 * graphics screens as indexed PNG files, text screens as JSON with the characters in UTF-8 and the
 * attributes in hex. A byte string of the screen's state is kept from the last write and compared
 * on each call; file names have four digits, one above the count of snapshots written.
 */
#include "frontends/headless/snapshot_writer.h"

#include <cstdio>
#include <string>

#include "frontends/common/png_writer.h"
#include "pc/cp866.h"
#include "pc/json_text.h"

namespace frontends {

using pc::JsonArray;
using pc::JsonObject;

namespace {

// Everything that makes the visible screen what it is.
std::vector<uint8_t> state_of(const ScreenView& v) {
  std::vector<uint8_t> s;
  // Mode and page keep only their low byte, and each palette entry adds four bytes, lowest first.
  s.push_back(static_cast<uint8_t>(v.mode));
  s.push_back(static_cast<uint8_t>(v.page));
  for (auto c : v.palette)
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<uint8_t>(c >> (8 * i)));
  // A graphics state holds no cursor, so moving the cursor there makes no new snapshot.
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
  JsonArray palette;
  for (auto c : v.palette) palette.number(c);
  static const char* hex = "0123456789ABCDEF";
  JsonArray text, attrs;
  for (int row = 0; row < 25; ++row) {
    std::string chars, attr_hex;
    for (int col = 0; col < 80; ++col) {
      std::size_t at = static_cast<std::size_t>((row * 80 + col) * 2);
      uint8_t ch = at < v.text.size() ? v.text[at] : 0;
      uint8_t a = at + 1 < v.text.size() ? v.text[at + 1] : 0;
      pc::append_utf8(chars, pc::cp866_to_unicode(ch));
      // Each cell gives two uppercase hex digits, so a row string has 160 characters; cells past a
      // short buffer read as 0.
      attr_hex.push_back(hex[a >> 4]);
      attr_hex.push_back(hex[a & 15]);
    }
    text.string(chars);
    attrs.string(attr_hex);
  }
  JsonObject cursor;
  cursor.number("row", v.cursor_row).number("col", v.cursor_col).boolean("visible", v.cursor_visible);
  JsonObject snapshot;
  snapshot.number("mode", v.mode)
      .number("page", v.page)
      .raw("cursor", cursor.str())
      .raw("palette", palette.str())
      .raw("text", text.str())
      .raw("attr", attrs.str());
  return snapshot.str();
}

bool SnapshotWriter::update(const ScreenView& view, std::string& error) {
  std::vector<uint8_t> state = state_of(view);
  // Until a snapshot has been written and named, every call writes, whatever the state.
  if (!last_name_.empty() && state == last_state_) return true;
  char name[16];
  // A snapshot that could not be written leaves its number to the next one.
  std::snprintf(name, sizeof name, "%04d", count_ + 1);
  bool written;
  std::filesystem::path file;
  if (view.graphics) {
    file = dir_ / (std::string(name) + ".png");
    written = write_indexed_png(file, view.width, view.height, view.pixels, view.palette);
  } else {
    file = dir_ / (std::string(name) + ".json");
    // Close-on-exec, as every file the station holds: children inherit nothing.
    std::FILE* out = std::fopen(file.c_str(), "wbe");
    const std::string text = text_snapshot_json(view) + "\n";
    written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // The fclose result counts too, since buffered data that cannot be written fails there.
    if (out) written = std::fclose(out) == 0 && written;
  }
  if (!written) {
    error = "cannot write the snapshot '" + file.string() + "'";
    return false;
  }
  // Count, state and name change only after a write succeeds, so a failed snapshot is tried again
  // under the same name.
  ++count_;
  last_state_ = std::move(state);
  last_name_ = name;
  return true;
}

}  // namespace frontends
