/*
 * Quotes outside text so it fits on one line of a message: each decodable printable UTF-8
 * character is copied whole, and anything else is escaped one byte at a time.
 */
#include "frontends/common/shown_text.h"

#include <cstdio>

#include "pc/cp866.h"

namespace frontends {

std::string shown_text(std::string_view text, std::size_t max_chars) {
  std::string out;
  std::size_t chars = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Each character or escaped byte counts one, so with max_chars 3 the text "abcd" gives
    // "abc...".
    if (chars == max_chars) return out + "...";
    std::size_t length = 0;
    auto c = pc::decode_utf8(text.substr(at), length);
    if (c && *c >= 0x20 && *c != 0x7F && !(*c >= 0x80 && *c < 0xA0) && *c != '\\') {
      out.append(text.substr(at, length));
      at += length;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(text[at]));
      out += buf;
      ++at;
    }
    ++chars;
  }
  return out;
}

}  // namespace frontends
