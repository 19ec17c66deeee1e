// Drawing the current screen of the menu model into text memory, the function-key
// marks, and running operations of the ActionTable by number.
#pragma once

#include <cstdint>

#include "base/configuration.h"
#include "ui/ui_state.h"

namespace vfs {

struct Station;

int16_t draw_screen(Station& s);
// The same for screen s.ui.current_screen of another model.
int16_t draw_model_screen(Station& s, const MenuModel& model);
int16_t mark_function_key(Station& s, int16_t k);
// Runs ActionTable slot `code`; empty slots and codes outside 0..24 do nothing (0).
int16_t run_action(Station& s, int code);
// Runs the operation in a named slot (nothing, 0, while it is empty).
int16_t run_action(Station& s, ActionSlot slot);

}  // namespace vfs
