// Floats as text that reads back to the same bits: finite values in the shortest decimal
// form that round-trips; infinities and NaNs (which JSON and most CSV readers cannot
// carry with their payload) as "0x" and the eight hex digits of their bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

std::string float_text(float v);
// Nothing for text that is neither form.
std::optional<float> parse_float_text(std::string_view text);

}  // namespace pc
