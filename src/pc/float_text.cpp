/*
 * Converts floats to and from text without losing bits: to_chars gives the shortest decimal that
 * reads back exactly, and non-finite values fall back to their raw bits in hex.
 */
#include "pc/float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pc {

std::string float_text(float v) {
  char buf[32];
  if (!std::isfinite(v)) {
    std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(std::bit_cast<uint32_t>(v)));
    return buf;
  }
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::optional<float> parse_float_text(std::string_view text) {
  // Ten characters are "0x" plus eight hex digits; any bit pattern is accepted here, finite ones
  // included.
  if (text.size() == 10 && text.substr(0, 2) == "0x") {
    uint32_t bits = 0;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return std::bit_cast<float>(bits);
  }
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Decimal text that spells an infinity or NaN is refused, so those values come back only through
  // the hex form.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace pc
