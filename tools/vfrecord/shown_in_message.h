// Text from outside (a file name, a word of the command line, a piece of a JSON file) as
// vfrecord's messages quote it: escaped and cut as the station's own messages are
// (frontends/common/shown_text.h), so that a message stays one line of printable text
// whatever a name or a file holds. Each piece is shown once, where it enters a message;
// the words vfrecord adds around it are its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vfrecord {

// Longer text is cut after this many characters, with "...".
inline constexpr std::size_t kShownChars = 200;

std::string shown_in_message(std::string_view text);
std::string shown_in_message(const std::string& text);
std::string shown_in_message(const std::filesystem::path& file);

}  // namespace vfrecord
