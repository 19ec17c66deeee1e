// Code page 866 (the Cyrillic PC character set) to and from Unicode. Bytes 1..31 and
// 127 are shown as the PC's graphic symbols, as the screen draws them. The station's
// character set differs from the standard page in one byte: 0xFD is the superscript
// two of its unit labels (cd/m²), where the standard page has the currency sign.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

char32_t cp866_to_unicode(uint8_t byte);
// The byte of a Unicode character, if code page 866 has it (control symbols excluded).
std::optional<uint8_t> unicode_to_cp866(char32_t c);

void append_utf8(std::string& out, char32_t c);
// Each byte as UTF-8; byte 0 becomes a blank.
std::string cp866_to_utf8(std::string_view bytes);
// Decodes one UTF-8 character at the front of s; nothing when s does not start with a
// valid one. `length` receives its byte count.
std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& length);

}  // namespace pc
