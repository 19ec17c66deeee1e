/*
 * Keeps an owned copy of a ScreenView. assign stores the plain fields in meta_ with its spans
 * emptied, and the bytes in text_ and pixels_. matches compares a new view against that copy field
 * by field and byte by byte. view rebuilds a ScreenView whose spans point into the copy's own
 * vectors. The blink flag is worked out once, in assign.
 */
#include "frontends/sdl/screen_copy.h"

#include <algorithm>

namespace frontends {

namespace {

bool same_bytes(std::span<const uint8_t> a, const std::vector<uint8_t>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// Text is taken as character and attribute byte pairs. Starting at 1 and stepping by 2 visits only
// attribute bytes, where bit 0x80 marks a blinking cell.
bool any_blinking_cell(const std::vector<uint8_t>& text) {
  for (std::size_t i = 1; i < text.size(); i += 2)
    if (text[i] & 0x80) return true;
  return false;
}

}  // namespace

bool ScreenCopy::matches(const ScreenView& v) const {
  const ScreenView& m = meta_;
  return v.mode == m.mode && v.graphics == m.graphics && v.width == m.width && v.height == m.height &&
         v.cell_height == m.cell_height && v.palette == m.palette && v.cursor_row == m.cursor_row &&
         v.cursor_col == m.cursor_col && v.cursor_visible == m.cursor_visible && v.page == m.page &&
         same_bytes(v.text, text_) && same_bytes(v.pixels, pixels_);
}

void ScreenCopy::assign(const ScreenView& v) {
  meta_ = v;
  // The spans are emptied so meta_ keeps no pointer into the caller's buffers; matches compares
  // the bytes on their own.
  meta_.text = {};
  meta_.pixels = {};
  text_.assign(v.text.begin(), v.text.end());
  pixels_.assign(v.pixels.begin(), v.pixels.end());
  // A graphics screen never counts as blinking, even with a visible cursor.
  blinks_ = !v.graphics && (v.cursor_visible || any_blinking_cell(text_));
}

ScreenView ScreenCopy::view() const {
  ScreenView v = meta_;
  v.text = std::span<const uint8_t>(text_);
  v.pixels = std::span<const uint8_t>(pixels_);
  return v;
}

}  // namespace frontends
