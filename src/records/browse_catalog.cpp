#include "records/browse_catalog.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "base/text_cells.h"
#include "base/wait_key.h"
#include "records/catalog_paging.h"
#include "records/edit_field.h"
#include "records/record_files.h"
#include "station.h"

namespace vfs {

namespace {

// The mask field of the Picture window (one-based text position) and its width.
constexpr int16_t kMaskColumn = 21;
constexpr int16_t kMaskRow = 4;
constexpr int16_t kMaskLength = 40;  // of the mask; the rest is neither shown nor edited
constexpr int kNameLength = 12;
constexpr int32_t kBrowseTimeout = 1000;  // about 5 s

using NameField = std::array<char, kNameLength + 1>;

struct Layout {
  int page_rows;
  int column;
  int row;
  uint8_t normal_attribute;
  uint8_t cursor_attribute;
};

std::span<char> mask_chars(FixedText<kFilePictureBytes>& mask) { return std::span<char>(mask.chars); }

// Searches for the mask; while nothing matches, the operator edits it. False when the
// operator gave up with Esc, or nobody came to the station to edit it.
bool search_until_match(Station& s, FixedText<kFilePictureBytes>& mask) {
  pc::FindData found;
  while (find_step(s, mask.view(), 0, found) == 0) {
    s.pc.show_cursor(true);
    if (edit_field(s, kMaskColumn, kMaskRow, kMaskLength, 0, mask_chars(mask), true, s.records.field_editing) == -1) {
      s.pc.show_cursor(false);
      return false;
    }
  }
  s.pc.show_cursor(false);
  return true;
}

// As many as the search steps would count (their count is a 16-bit number), counted
// without stepping over each file.
int count_files(Station& s, const FixedText<kFilePictureBytes>& mask) {
  return static_cast<int>(std::min<uint32_t>(s.pc.dos().count_matches(mask.view()), 32767));
}

// Draws the page rows that files reach, the highlighted row also into the name field.
// Rows that no file reaches are blanked only when asked (a redraw after the first).
void draw_page(Station& s, const Layout& layout, const CatalogPage& page, int file_count,
               const FixedText<kFilePictureBytes>& mask, NameField& name, bool blank_unreached) {
  TextCells cells(s);
  // The search starts at the page's first file: a page costs what it shows.
  pc::FindData found;
  bool more = page.first_entry >= 1 && page.first_entry <= file_count &&
              s.pc.dos().find_from(mask.view(), static_cast<uint32_t>(page.first_entry - 1), found);
  int r = 0;
  for (int number = page.first_entry; number <= file_count && more && r < layout.page_rows; ++number) {
    const bool highlighted = r + 1 == page.cursor_row;
    const uint8_t attribute = highlighted ? layout.cursor_attribute : layout.normal_attribute;
    std::string file = found.name();
    for (int pos = 0; pos < kNameLength; ++pos) {
      char ch = pos < static_cast<int>(file.size()) ? file[static_cast<std::size_t>(pos)] : ' ';
      if (highlighted) {
        name[static_cast<std::size_t>(pos)] = ch;
        cells.put_char(layout.row - 4, layout.column + pos, static_cast<uint8_t>(ch));
      }
      cells.put(layout.row + r, layout.column + pos, static_cast<uint8_t>(ch), attribute);
    }
    ++r;
    more = s.pc.dos().find_next(found);
  }
  if (!blank_unreached) return;
  for (; r < layout.page_rows; ++r)
    for (int pos = 0; pos < kNameLength; ++pos)
      cells.put(layout.row + r, layout.column + pos, ' ', layout.normal_attribute);
}

// The directory part of a mask, up to and including its last separator.
std::string_view mask_directory(std::string_view mask) {
  auto cut = mask.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string_view{} : mask.substr(0, cut + 1);
}

// The name in the File field, without its padding.
std::string field_name(const NameField& name) {
  std::string file;
  for (int pos = 0; pos < kNameLength && name[static_cast<std::size_t>(pos)] != 0; ++pos)
    file.push_back(name[static_cast<std::size_t>(pos)]);
  while (!file.empty() && file.back() == ' ') file.pop_back();
  return file;
}

// The File field's name, alone and in the mask's folder.
void name_file(const FixedText<kFilePictureBytes>& mask, const NameField& name, FixedText<kRecordFileNameBytes>& file,
               FixedText<kRecordPathBytes>& path) {
  const std::string alone = field_name(name);
  file.assign(alone);
  path.assign(std::string(mask_directory(mask.view())) + alone);
}

// The edited name becomes the file that the next read or write action uses.
void take_name(Station& s, const FixedText<kFilePictureBytes>& mask, const NameField& name) {
  name_file(mask, name, s.records.record_file_name, s.records.record_path);
}

int16_t leave(Station& s, KeyCode key, const FixedText<kFilePictureBytes>& mask, const NameField& name,
              int16_t result) {
  CatalogChoice& choice = s.records.catalog_choice;
  choice.closing_key = key;
  name_file(mask, name, choice.file, choice.path);
  return result;
}

// The letter keys of the two fields, Latin and the Cyrillic letter on the same key.
// Capital P shares its code with the Down key and browses.
bool is_name_key(KeyCode key) { return key == 'F' || key == 'f' || key == 128 || key == 160; }
bool is_picture_key(KeyCode key) { return key == 'p' || key == 135 || key == 167; }

}  // namespace

int16_t browse_catalog(Station& s, int16_t page_rows, int16_t column, int16_t row, uint8_t normal_attribute,
                       uint8_t cursor_attribute, FixedText<kFilePictureBytes>& mask) {
  const Layout layout{page_rows, column, row, normal_attribute, cursor_attribute};
  NameField name{};
  if (!search_until_match(s, mask)) return leave(s, KEY_ESC, mask, name, 1);
  int file_count = count_files(s, mask);
  CatalogPage page;
  s.pc.set_text_position(static_cast<int16_t>(row - 3), static_cast<int16_t>(column + 1));
  draw_page(s, layout, page, file_count, mask, name, false);

  // Every browsing key restarts the wait; a time-out, Esc or any other key closes.
  for (;;) {
    const KeyCode key = wait_key_unattended(s, kBrowseTimeout);
    if (move_catalog_page(page, key, file_count, page_rows)) {
      draw_page(s, layout, page, file_count, mask, name, true);
      continue;
    }
    if (is_name_key(key)) {
      s.pc.show_cursor(true);
      int16_t how = edit_field(s, static_cast<int16_t>(column + 1), static_cast<int16_t>(row - 3), kNameLength, 0,
                               std::span<char>(name).first(kNameLength), false, s.records.field_editing);
      s.pc.show_cursor(false);
      if (how == -1) return leave(s, KEY_ESC, mask, name, 0);
      take_name(s, mask, name);
      continue;
    }
    if (is_picture_key(key)) {
      s.pc.show_cursor(true);
      if (edit_field(s, kMaskColumn, kMaskRow, kMaskLength, 0, mask_chars(mask), false, s.records.field_editing) ==
          -1) {
        s.pc.show_cursor(false);
        return leave(s, KEY_ESC, mask, name, 1);
      }
      if (!search_until_match(s, mask)) return leave(s, KEY_ESC, mask, name, 1);
      file_count = count_files(s, mask);
      page = CatalogPage{};
      draw_page(s, layout, page, file_count, mask, name, true);
      continue;
    }
    return leave(s, key, mask, name, 0);
  }
}

}  // namespace vfs
