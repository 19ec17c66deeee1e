// Bytes as lower-case hex digits and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vfrecord {

std::string hex_text(std::string_view bytes);
// Nothing for an odd length or a character that is no hex digit.
std::optional<std::string> parse_hex_text(std::string_view text);

}  // namespace vfrecord
