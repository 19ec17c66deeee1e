// A one-line editor on the text screen, used by the catalog for its mask and name fields.
#pragma once

#include <cstdint>
#include <span>

namespace vfs {

struct Station;

// Edits `length` characters of `buffer` in the field whose first character is at the
// one-based text position (row, column), starting at character `position`. The editor
// always overwrites and changes only the characters of the field's cells, never their
// attributes. Keys are read without time-out, unless `unattended`: then each key is read
// with read_key_unattended and a read that gives up ends the editing as Esc does.
// Returns 0 for Enter, 1 for Tab, -1 for Esc.
int16_t edit_field(Station& s, int16_t column, int16_t row, int16_t length, int16_t position, std::span<char> buffer,
                   bool unattended = false);

}  // namespace vfs
