#include "text_snapshot.h"

#include <charconv>
#include <map>

#include "json_value.h"
#include "pc/cp866.h"

namespace snapshot2png {

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kTextCellHeight = 14;  // the station's text modes draw 8 x 14 cells

// Every character the snapshot writer can write, back to its byte. Byte 0 and the space
// both read as a blank; the space gets it, and both draw the same empty cell.
const std::map<char32_t, uint8_t>& bytes_of_characters() {
  static const std::map<char32_t, uint8_t> table = [] {
    std::map<char32_t, uint8_t> t;
    for (int b = 255; b >= 0; --b)
      t.try_emplace(pc::cp866_to_unicode(static_cast<uint8_t>(b)), static_cast<uint8_t>(b));
    return t;
  }();
  return table;
}

std::optional<long long> integer(const vfrecord::JsonValue* v) {
  if (v == nullptr || v->kind != vfrecord::JsonValue::Kind::number) return std::nullopt;
  long long n = 0;
  auto [end, ec] = std::from_chars(v->text.data(), v->text.data() + v->text.size(), n);
  if (ec != std::errc{} || end != v->text.data() + v->text.size()) return std::nullopt;
  return n;
}

const vfrecord::JsonValue* rows_of(const vfrecord::JsonValue& root, const char* key) {
  const vfrecord::JsonValue* rows = root.member(key);
  if (rows == nullptr || rows->kind != vfrecord::JsonValue::Kind::array || rows->items.size() != kRows) return nullptr;
  for (const auto& row : rows->items)
    if (row.kind != vfrecord::JsonValue::Kind::string) return nullptr;
  return rows;
}

bool read_text_row(std::string_view utf8, int row, TextSnapshot& out) {
  const auto& bytes = bytes_of_characters();
  int col = 0;
  while (!utf8.empty()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = pc::decode_utf8(utf8, length);
    if (!c || col == kColumns) return false;
    const auto byte = bytes.find(*c);
    if (byte == bytes.end()) return false;
    out.text[static_cast<std::size_t>((row * kColumns + col) * 2)] = byte->second;
    utf8.remove_prefix(length);
    ++col;
  }
  return col == kColumns;
}

bool read_attribute_row(std::string_view hex, int row, TextSnapshot& out) {
  if (hex.size() != kColumns * 2) return false;
  for (int col = 0; col < kColumns; ++col) {
    uint8_t a = 0;
    const char* first = hex.data() + col * 2;
    auto [end, ec] = std::from_chars(first, first + 2, a, 16);
    if (ec != std::errc{} || end != first + 2) return false;
    out.text[static_cast<std::size_t>((row * kColumns + col) * 2 + 1)] = a;
  }
  return true;
}

}  // namespace

std::optional<TextSnapshot> read_text_snapshot(std::string_view json, std::string& error) {
  std::optional<vfrecord::JsonValue> root = vfrecord::parse_json(json, error);
  if (!root) return std::nullopt;
  if (root->kind != vfrecord::JsonValue::Kind::object) {
    error = "not a snapshot object";
    return std::nullopt;
  }
  TextSnapshot s;
  const std::optional<long long> mode = integer(root->member("mode"));
  const std::optional<long long> page = integer(root->member("page"));
  const vfrecord::JsonValue* cursor = root->member("cursor");
  const vfrecord::JsonValue* palette = root->member("palette");
  const vfrecord::JsonValue* text = rows_of(*root, "text");
  const vfrecord::JsonValue* attr = rows_of(*root, "attr");
  if (!mode || !page || cursor == nullptr || palette == nullptr || text == nullptr || attr == nullptr) {
    error = "not a text snapshot (mode, page, cursor, palette, 25 text and 25 attr rows)";
    return std::nullopt;
  }
  const std::optional<long long> row = integer(cursor->member("row"));
  const std::optional<long long> col = integer(cursor->member("col"));
  const vfrecord::JsonValue* visible = cursor->member("visible");
  if (!row || !col || visible == nullptr || visible->kind != vfrecord::JsonValue::Kind::boolean ||
      palette->kind != vfrecord::JsonValue::Kind::array || palette->items.size() != s.palette.size()) {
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
    if (!c || *c < 0 || *c > 0xFFFFFF) {
      error = "palette entry " + std::to_string(i) + " is no colour";
      return std::nullopt;
    }
    s.palette[i] = static_cast<pc::LongColor>(*c);
  }
  for (int r = 0; r < kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (!read_text_row(text->items[i].text, r, s)) {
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
