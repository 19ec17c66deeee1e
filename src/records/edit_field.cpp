/*
 * Implements a one-line overwrite editor that changes a span of characters and the matching screen
 * cells together. edit_line reads keys in a loop. A zero byte means an extended key, and its scan
 * code is read next. Every edit goes to the buffer and, through FieldCells, to the screen.
 * edit_field and edit_form_field only choose the start position, the key reading and whether Up
 * and Down may leave the field.
 */
#include "records/edit_field.h"

#include <algorithm>
#include <optional>

#include "base/text_cells.h"
#include "base/wait_key.h"
#include "station.h"

namespace vfs {

namespace {

constexpr uint8_t kEnter = 13, kTab = 9, kEsc = 27, kBackspace = 8;
// The same value Esc returns, so callers cannot tell a timed-out read from Esc.
constexpr int16_t kGaveUp = -1;  // as Esc
// These are the scan codes read as the second byte after a zero key.
constexpr uint8_t kHome = 71, kLeft = 75, kRight = 77, kEnd = 79, kDel = 83;
constexpr uint8_t kUp = 72, kDown = 80, kShiftTab = 15;

// The field on the screen: cells of one row from a first column, characters only.
struct FieldCells {
  TextCells cells;
  int row;           // zero-based
  int first_column;  // zero-based

  void put(int index, char ch) { cells.put_char(row, first_column + index, static_cast<uint8_t>(ch)); }
};

// Moves the characters from `from` to the end of the field one place left; the last
// place becomes 0, in the buffer and on the screen.
void shift_left(std::span<char> field, FieldCells& cells, int from) {
  // The caller must pass from of at least 1. Del passes pos+1 and Backspace passes pos>0, so i-1
  // never goes below 0. For example, "abcd" with Del at pos 1 shifts from 2 and gives "acd" plus a
  // zero.
  const int length = static_cast<int>(field.size());
  for (int i = from; i < length; ++i) {
    field[static_cast<std::size_t>(i - 1)] = field[static_cast<std::size_t>(i)];
    cells.put(i - 1, field[static_cast<std::size_t>(i)]);
  }
  // Both callers only come here when the field has at least one character.
  field[static_cast<std::size_t>(length - 1)] = 0;
  cells.put(length - 1, 0);
}

// This is one past the last character that is neither a blank nor a zero. For example, "ab  c"
// followed by zeros gives 5, and an all-blank field gives 0.
int end_of_text(std::span<const char> field) {
  int end = 0;
  for (int i = 0; i < static_cast<int>(field.size()); ++i)
    if (field[static_cast<std::size_t>(i)] != ' ' && field[static_cast<std::size_t>(i)] != 0) end = i + 1;
  return end;
}

// Empties the field, in the buffer and on the screen.
void empty_field(std::span<char> field, FieldCells& cells) {
  for (int i = 0; i < static_cast<int>(field.size()); ++i) {
    field[static_cast<std::size_t>(i)] = 0;
    cells.put(i, 0);
  }
}

}  // namespace

bool first_key_empties_field(FieldEditing editing, uint8_t key) {
  if (editing != FieldEditing::replace) return false;
  // Key 0 is the prefix of the arrows and other extended keys, so they leave the text as it is.
  return key != 0 && key != kEnter && key != kTab && key != kEsc && key != kBackspace;
}

namespace {

// The editor; `in_form` lets Up, Shift+Tab and Down leave the field.
int16_t edit_line(Station& s, int16_t column, int16_t row, int16_t length, int16_t position, std::span<char> buffer,
                  bool unattended, FieldEditing editing, bool in_form) {
  // A negative length, or a length of 0, gives an empty field in which every typed character is
  // ignored.
  const int size = std::clamp<int>(length, 0, static_cast<int>(buffer.size()));
  std::span<char> field = buffer.first(static_cast<std::size_t>(size));
  FieldCells cells{TextCells(s), row - 1, column - 1};
  // pos == size puts the cursor just behind the field's last character.
  int pos = std::clamp<int>(position, 0, size);
  for (bool first_key = true;; first_key = false) {
    s.pc.set_text_position(row, static_cast<int16_t>(column + pos));
    // Only the unattended read can give up. s.pc.read_key() always yields a key.
    const std::optional<uint8_t> read = unattended ? read_key_unattended(s) : s.pc.read_key();
    if (!read) return kGaveUp;
    const uint8_t key = *read;
    // The field is emptied before the key is handled, so a typed character lands at position 0.
    if (first_key && first_key_empties_field(editing, key)) {
      empty_field(field, cells);
      pos = 0;
    }
    if (key == 0) {
      // The scan code is always read without a time-out, even when unattended.
      switch (s.pc.read_key()) {
        case kHome: pos = 0; break;
        case kLeft:
          if (pos > 0) --pos;
          break;
        case kRight:
          if (pos < size) ++pos;
          break;
        // End goes behind the last non-blank character, not to the end of the field.
        case kEnd: pos = end_of_text(field); break;
        case kDel:
          // Del removes the character under the cursor, and the cursor stays where it is.
          if (pos < size) shift_left(field, cells, pos + 1);
          break;
        case kUp:
        case kShiftTab:
          if (in_form) return kFieldUp;
          break;
        case kDown:
          if (in_form) return kFieldDown;
          break;
        default: break;  // Ins and the other extended keys
      }
      continue;
    }
    switch (key) {
      case kEnter: return 0;
      case kTab: return 1;
      case kEsc: return -1;
      case kBackspace:
        if (pos > 0) {
          // Backspace removes the character before the cursor, then moves the cursor onto its
          // place.
          shift_left(field, cells, pos);
          --pos;
        }
        break;
      default:
        // There is no insert mode. The key overwrites at the cursor, and at the end of the field
        // the key is dropped.
        if (pos < size) {
          field[static_cast<std::size_t>(pos)] = static_cast<char>(key);
          cells.put(pos, static_cast<char>(key));
          ++pos;
        }
        break;
    }
  }
}

}  // namespace

int16_t edit_field(Station& s, int16_t column, int16_t row, int16_t length, int16_t position, std::span<char> buffer,
                   bool unattended, FieldEditing editing) {
  return edit_line(s, column, row, length, position, buffer, unattended, editing, false);
}

int16_t edit_form_field(Station& s, int16_t column, int16_t row, int16_t length, std::span<char> buffer,
                        FieldEditing editing) {
  const int size = std::clamp<int>(length, 0, static_cast<int>(buffer.size()));
  // The cursor starts behind the last non-blank character, within the clamped field.
  const auto position = static_cast<int16_t>(end_of_text(buffer.first(static_cast<std::size_t>(size))));
  // A form field never reads unattended, so only Esc gives -1 here.
  return edit_line(s, column, row, length, position, buffer, false, editing, true);
}

}  // namespace vfs
