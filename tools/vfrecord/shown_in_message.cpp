/*
 * Every overload ends in frontends::shown_text with the kShownChars limit; a path is passed as its
 * native string.
 */
#include "shown_in_message.h"

#include "frontends/common/shown_text.h"

namespace vfrecord {

std::string shown_in_message(std::string_view text) { return frontends::shown_text(text, kShownChars); }

std::string shown_in_message(const std::string& text) { return shown_in_message(std::string_view(text)); }

std::string shown_in_message(const std::filesystem::path& file) {
  return shown_in_message(std::string_view(file.native()));
}

}  // namespace vfrecord
