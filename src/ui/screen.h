// Drawing the current screen of the menu model into text memory, the function-key
// marks, and running operations of the ActionTable by number.
#pragma once

#include <array>
#include <cstdint>

namespace vfs {

struct Station;

// The three frame styles: top-left, horizontal, top-right, bottom-left, vertical,
// bottom-right.
inline constexpr std::array<std::array<uint8_t, 6>, 3> kFrameChars = {{
    {32, 32, 32, 32, 32, 32},
    {218, 196, 191, 192, 179, 217},
    {201, 205, 187, 200, 186, 188},
}};

int16_t draw_screen(Station& s);
int16_t mark_function_key(Station& s, int16_t k);
// Runs ActionTable slot `code`; empty slots and codes outside 0..24 do nothing (0).
int16_t run_action(Station& s, int code);

}  // namespace vfs
