/*
 * Parses a harness snapshot's JSON into a TextSnapshot and turns it into a pc::ScreenView for the
 * PC font renderer. read_text_snapshot checks the object's fields and their shapes first. It then
 * fills the palette, and row by row writes each cell's character byte at an even offset of the
 * 4000-byte text array and its attribute byte at the odd offset after it. Any field of the wrong
 * kind or size stops the read with a one-line reason. screen_of copies the parsed values into a
 * fixed 80 x 25 text view.
 */
#include "text_snapshot.h"

#include <charconv>
#include <map>

#include "pc/cp866.h"
#include "pc/json_value.h"

namespace snapshot2png {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kTextCellHeight = 14;  // the station's text modes draw 8 x 14 cells

// Every character the snapshot writer can write, back to its byte. Byte 0 and the space
// both read as a blank; the space gets it, and both draw the same empty cell.
const std::map<char32_t, uint8_t>& bytes_of_characters() {
  // Built once, on first use. Going from 255 down, try_emplace keeps the first byte seen, so when
  // two bytes decode to the same character the higher one keeps it.
  static const std::map<char32_t, uint8_t> table = [] {
    std::map<char32_t, uint8_t> t;
    for (int b = 255; b >= 0; --b)
      t.try_emplace(pc::cp866_to_unicode(static_cast<uint8_t>(b)), static_cast<uint8_t>(b));
    return t;
  }();
  return table;
}

// A missing member and a value that is no integer both give nothing, so callers need only one
// check.
std::optional<long long> integer(const pc::JsonValue* v) { return v == nullptr ? std::nullopt : v->as_integer(); }

// The rows under key, or null unless they form an array of exactly 25 strings; what each string
// holds is checked later by the row readers.
const pc::JsonValue* rows_of(const pc::JsonValue& root, const char* key) {
  const pc::JsonValue* rows = root.member(key);
  if (rows == nullptr || rows->kind != pc::JsonValue::Kind::array || rows->items.size() != kRows) return nullptr;
  for (const auto& row : rows->items)
    if (row.kind != pc::JsonValue::Kind::string) return nullptr;
  return rows;
}

// Fails on a bad UTF-8 sequence, a character with no byte, an 81st character while input is left,
// or fewer than 80 characters at the end. Only the even (character) offsets are written here.
bool read_text_row(std::string_view utf8, int row, TextSnapshot& out) {
  const auto& bytes = bytes_of_characters();
  int col = 0;
  while (!utf8.empty()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = pc::decode_utf8(utf8, length);
    if (!c || col == kColumns) return false;
    const auto byte = bytes.find(*c);
    if (byte == bytes.end()) return false;
    // Cell (row, col) starts at byte (row * 80 + col) * 2; row 1, col 2 is offset 164.
    out.text[static_cast<std::size_t>((row * kColumns + col) * 2)] = byte->second;
    utf8.remove_prefix(length);
    ++col;
  }
  return col == kColumns;
}

// Exactly 160 hex digits, two per cell, such as "1f". from_chars must consume both digits, so a
// lone digit or a sign fails the row.
bool read_attribute_row(std::string_view hex, int row, TextSnapshot& out) {
  if (hex.size() != kColumns * 2) return false;
  for (int col = 0; col < kColumns; ++col) {
    uint8_t a = 0;
    const char* first = hex.data() + col * 2;
    auto [end, ec] = std::from_chars(first, first + 2, a, 16);
    if (ec != std::errc{} || end != first + 2) return false;
    // The attribute goes in the odd byte right after its character.
    out.text[static_cast<std::size_t>((row * kColumns + col) * 2 + 1)] = a;
  }
  return true;
}

}  // namespace

std::optional<TextSnapshot> read_text_snapshot(std::string_view json, std::string& error) {
  pc::JsonError why;
  std::optional<pc::JsonValue> root = pc::parse_json(json, why);
  if (!root) {
    error = why.message();
    return std::nullopt;
  }
  if (root->kind != pc::JsonValue::Kind::object) {
    error = "not a snapshot object";
    return std::nullopt;
  }
  TextSnapshot s;
  const std::optional<long long> mode = integer(root->member("mode"));
  const std::optional<long long> page = integer(root->member("page"));
  const pc::JsonValue* cursor = root->member("cursor");
  const pc::JsonValue* palette = root->member("palette");
  const pc::JsonValue* text = rows_of(*root, "text");
  const pc::JsonValue* attr = rows_of(*root, "attr");
  // Presence is checked first; the cursor's members, its flag's kind and the palette's length come
  // next.
  if (!mode || !page || cursor == nullptr || palette == nullptr || text == nullptr || attr == nullptr) {
    error = "not a text snapshot (mode, page, cursor, palette, 25 text and 25 attr rows)";
    return std::nullopt;
  }
  const std::optional<long long> row = integer(cursor->member("row"));
  const std::optional<long long> col = integer(cursor->member("col"));
  const pc::JsonValue* visible = cursor->member("visible");
  if (!row || !col || visible == nullptr || visible->kind != pc::JsonValue::Kind::boolean ||
      palette->kind != pc::JsonValue::Kind::array || palette->items.size() != s.palette.size()) {
    error = "a cursor of row, col and visible and a palette of 16 colours expected";
    return std::nullopt;
  }
  s.mode = static_cast<int16_t>(*mode);
  s.page = static_cast<int>(*page);
  s.cursor_row = static_cast<int>(*row);
  s.cursor_col = static_cast<int>(*col);
  s.cursor_visible = visible->flag;
  for (std::size_t i = 0; i < s.palette.size(); ++i) {
    const std::optional<long long> c = integer(&palette->items[i]);
    // Each entry is one 24-bit colour number, from 0 to 0xFFFFFF.
    if (!c || *c < 0 || *c > 0xFFFFFF) {
      error = "palette entry " + std::to_string(i) + " is no colour";
      return std::nullopt;
    }
    s.palette[i] = static_cast<pc::LongColor>(*c);
  }
  for (int r = 0; r < kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (!read_text_row(text->items[i].text, r, s)) {
      // Rows are counted from 1 in messages, so r = 0 is reported as row 1.
      error = "text row " + std::to_string(r + 1) + " is not 80 characters of the PC's set";
      return std::nullopt;
    }
    if (!read_attribute_row(attr->items[i].text, r, s)) {
      error = "attr row " + std::to_string(r + 1) + " is not 80 hex bytes";
      return std::nullopt;
    }
  }
  return s;
}

// The geometry is fixed as text mode: 80 x 25 cells, 14 pixels high. The snapshot must stay alive
// while the view is drawn.
pc::ScreenView screen_of(const TextSnapshot& snapshot) {
  pc::ScreenView v;
  v.mode = snapshot.mode;
  v.graphics = false;
  v.width = kColumns;
  v.height = kRows;
  v.cell_height = kTextCellHeight;
  v.text = snapshot.text;
  v.palette = snapshot.palette;
  v.cursor_row = snapshot.cursor_row;
  v.cursor_col = snapshot.cursor_col;
  v.cursor_visible = snapshot.cursor_visible;
  v.page = snapshot.page;
  return v;
}

}  // namespace snapshot2png
