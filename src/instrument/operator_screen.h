// The operator console's screen: the main screen of the menu file with the selected
// preset marked, and on its last two rows inside the frame the console's keys and the
// status line (what happened last).
#pragma once

#include <string_view>

namespace vfs {

struct Station;

inline constexpr std::string_view kOperatorKeysLine =
    "Arrows: preset  F3/Enter: test  F2: results  F5: points  F6: read  F7: write";

// Draws the console with `status` on its status line (applying the selected preset, as
// its mark does).
void draw_operator_screen(Station& s, std::string_view status);

}  // namespace vfs
