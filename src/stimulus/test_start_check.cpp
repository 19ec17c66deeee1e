/*
 * Turns the host's reported size into a refusal text, or into nothing when no size is reported or
 * both width and height reach what a test needs.
 */
#include "stimulus/test_start_check.h"

namespace vfs {

namespace {

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::optional<std::string> why_a_test_cannot_start(const std::optional<pc::ShownSize>& shown) {
  if (!shown || (shown->width >= shown->needed_width && shown->height >= shown->needed_height)) return std::nullopt;
  return "the " + shown->display + " is " + size_text(shown->width, shown->height) + "; a test needs " +
         size_text(shown->needed_width, shown->needed_height);
}

}  // namespace vfs
