// Text windows and centred text drawn straight into text memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace vfs {

struct Station;

int16_t draw_text_window(Station& s, int16_t left, int16_t right, int16_t top, int16_t bottom, int16_t frame_attr,
                         int16_t frame_style, int16_t inset_columns, int16_t inset_rows, int16_t inner_attr,
                         std::string_view title);
int16_t draw_centred_text(Station& s, int16_t left, int16_t right, int16_t row, int16_t attr, std::string_view text);

}  // namespace vfs
