// Two drawing helpers of the graphics screens: choosing one of the six registered
// typefaces by number and size for output_font_text, and lines of a pattern and a
// thickness drawn from the current graphics position.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "station.h"

namespace vfs {

// The typefaces select_font chooses from, by index.
inline constexpr std::array<const char*, 6> FontNameTable = {"courier", "helv", "tms rmn", "modern", "script", "roman"};

// The option string for set_font: "t'name'hHwWb". Empty when the index is not 0..5 or
// the string does not fit the 20-character buffer (zero included) that it is built in.
std::optional<std::string> font_option_string(int16_t index, int16_t height, int16_t width);

// 0 when set_font accepted the typeface at index in that size, 1 otherwise (also for an
// index or size that gives no option string, which is not passed on).
int16_t select_font(Station& station, int16_t index, int16_t height, int16_t width);

// A line from the current position to (x, y) in the pattern style (-1 is solid), with
// thickness - 1 copies stacked upward one pixel apart (to the left for a vertical line).
// Afterwards the position is (x, y) and the line style stays `style`. Returns 0.
int16_t thick_line_to(Station& station, int16_t x, int16_t y, int16_t style, int16_t thickness);

}  // namespace vfs
