// A one-line editor on the text screen, used by the catalog for its mask and name fields.
#pragma once

#include <cstdint>
#include <span>

#include "records/field_editing.h"

namespace vfs {

struct Station;

// Whether `key` (a plain key, not extended), read as the field's first key, empties the
// field before it is typed: a character under `replace`; Enter, Tab, Esc and Backspace
// never do.
bool first_key_empties_field(FieldEditing editing, uint8_t key);

// Edits `length` characters of `buffer` in the field whose first character is at the
// one-based text position (row, column), starting at character `position`. The editor
// always overwrites and changes only the characters of the field's cells, never their
// attributes. Keys are read without time-out, unless `unattended`: then each key is read
// with read_key_unattended and a read that gives up ends the editing as Esc does.
// `editing` decides what the first key does to the text (first_key_empties_field).
// Returns 0 for Enter, 1 for Tab, -1 for Esc.
int16_t edit_field(Station& s, int16_t column, int16_t row, int16_t length, int16_t position, std::span<char> buffer,
                   bool unattended = false, FieldEditing editing = FieldEditing::overwrite);

// How a field of a form was left: as edit_field's, and Up (or Shift+Tab) and Down, which
// move to the field above or below.
inline constexpr int16_t kFieldUp = 2, kFieldDown = 3;

// edit_field for one field of a form of several, keys read without time-out, the cursor
// starting at the end of the text: Up and Shift+Tab leave it with kFieldUp, Down with
// kFieldDown, where edit_field ignores them.
int16_t edit_form_field(Station& s, int16_t column, int16_t row, int16_t length, std::span<char> buffer,
                        FieldEditing editing);

}  // namespace vfs
