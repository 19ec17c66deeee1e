#include "pc/text_scan.h"

#include <cctype>
#include <cstdlib>

namespace pc {

namespace {

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Skips white space; returns the first other character (or -1).
int skip_space(DosFile& f) {
  int c = f.getc();
  while (c >= 0 && is_space(c)) c = f.getc();
  return c;
}

// Reads an optionally signed run of digits; text holds what was read. The character
// after it is put back.
Scan scan_integer_text(DosFile& f, std::string& text) {
  int c = skip_space(f);
  if (c < 0) return Scan::end_of_file;
  if (c == '+' || c == '-') {
    text.push_back(static_cast<char>(c));
    c = f.getc();
  }
  while (c >= 0 && is_digit(c) && text.size() < 64) {
    text.push_back(static_cast<char>(c));
    c = f.getc();
  }
  f.ungetc(c);
  bool has_digit = !text.empty() && is_digit(static_cast<unsigned char>(text.back()));
  return has_digit ? Scan::ok : Scan::no_match;
}

int64_t wrap_parse(const std::string& text) {
  // Digits beyond what fits keep only their low bits, like the original conversion.
  uint64_t v = 0;
  bool negative = false;
  for (char ch : text) {
    if (ch == '-') negative = true;
    if (is_digit(static_cast<unsigned char>(ch))) v = v * 10 + static_cast<uint64_t>(ch - '0');
  }
  return static_cast<int64_t>(negative ? (~v + 1) : v);
}

}  // namespace

Scan scan_int16(DosFile& f, int16_t& out) {
  std::string text;
  Scan r = scan_integer_text(f, text);
  if (r == Scan::ok) out = static_cast<int16_t>(static_cast<uint16_t>(wrap_parse(text)));
  return r;
}

Scan scan_int32(DosFile& f, int32_t& out) {
  std::string text;
  Scan r = scan_integer_text(f, text);
  if (r == Scan::ok) out = static_cast<int32_t>(static_cast<uint32_t>(wrap_parse(text)));
  return r;
}

Scan scan_float(DosFile& f, float& out) {
  int c = skip_space(f);
  if (c < 0) return Scan::end_of_file;
  std::string text;
  auto take = [&]() {
    text.push_back(static_cast<char>(c));
    c = f.getc();
  };
  if (c == '+' || c == '-') take();
  bool digits = false;
  while (c >= 0 && is_digit(c) && text.size() < 128) take(), digits = true;
  if (c == '.') {
    take();
    while (c >= 0 && is_digit(c) && text.size() < 128) take(), digits = true;
  }
  if (digits && (c == 'e' || c == 'E')) {
    take();
    if (c == '+' || c == '-') take();
    while (c >= 0 && is_digit(c) && text.size() < 160) take();
  }
  f.ungetc(c);
  if (!digits) return Scan::no_match;
  // An exponent without digits ("1e") counts as the mantissa alone.
  out = std::strtof(text.c_str(), nullptr);
  return Scan::ok;
}

std::optional<std::string> read_line(DosFile& f, std::size_t max_chars) {
  if (max_chars < 2) return std::nullopt;
  std::string line;
  while (line.size() < max_chars - 1) {
    int c = f.getc();
    if (c < 0) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (line.empty()) return std::nullopt;
  return line;
}

}  // namespace pc
