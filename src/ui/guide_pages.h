// Instruction pages shown in a window over the main screen.
#pragma once

#include <cstdint>
#include <string>

namespace vfs {

struct Station;

// "guide_o" n ".ini" for n below 10, "guide_" n ".ini" from 10 on.
std::string guide_page_file_name(int16_t n);
// 0 when the page was shown, 1 when its file cannot be opened.
int16_t show_guide_page(Station& s, int16_t n);

}  // namespace vfs
