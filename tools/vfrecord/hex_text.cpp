/*
 * Writes bytes as lower-case hex, two digits per byte, and parses such text back, accepting upper
 * case too. parse_hex_text refuses the whole text when its length is odd or any character is not a
 * hex digit.
 */
#include "hex_text.h"

namespace vfrecord {

namespace {

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string hex_text(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (char ch : bytes) {
    // The char is taken as unsigned so a byte above 127 indexes the table properly; for example,
    // 0xA7 gives "a7".
    const auto b = static_cast<unsigned char>(ch);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> parse_hex_text(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]);
    const int lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For example, "7f" gives 7 * 16 + 15 = 127.
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

}  // namespace vfrecord
