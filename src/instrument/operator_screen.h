// The operator console's screen: its main screen (instrument/operator_texts.h) with the
// selected preset marked, and on its last two rows inside the frame the console's keys
// and the status line (what happened last, shortened at a word to fit: status_row.h),
// each row in one colour from frame to frame; above the lower rule, on a row of its own,
// the subject and the eye chosen.
#pragma once

#include <string_view>

#include "ui/ui_state.h"

namespace vfs {

struct Station;

inline constexpr std::string_view kOperatorKeysLine =
    "F3/Enter: test  F9: subject  F2: results  F5: points  F6: read  F7: write";

// Draws screen 1 of `model` with `status` on its status line and `subject` (code page
// 866) on the subject's row (applying the selected preset, as its mark does).
void draw_operator_screen(Station& s, const MenuModel& model, std::string_view status, std::string_view subject);

}  // namespace vfs
