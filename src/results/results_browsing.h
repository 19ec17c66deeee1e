// The browsing step of the results view: the description of the record on screen, one
// key, and the next record of the DiagnosisTexts to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vfs {

struct Station;

enum class BrowseNext {
  leave,  // the view closes with the status
  wait,   // nothing new to draw: wait again
  draw,   // another record was loaded: clear and draw it
};

struct BrowseOutcome {
  BrowseNext next = BrowseNext::wait;
  int16_t status = 0;
};

// Writes the description of the record on screen (record_description) under the
// diagram, as each browsing step does before its key.
void show_record_description(Station& s);

// `selection` is the line of the DiagnosisTexts that the keys move.
BrowseOutcome browse_step(Station& s, int16_t& selection);

// The description of the first of the first 37 DiagnosisTexts lines (up to the first
// empty line) that names record_file_name; nothing when no line does.
std::optional<std::string_view> record_description(Station& s);

}  // namespace vfs
