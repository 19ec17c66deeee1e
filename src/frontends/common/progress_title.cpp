/*
 * Builds window and terminal titles from the program name and a note, dropping ASCII control bytes
 * but keeping bytes above 0x7F, so UTF-8 text passes through.
 */
#include "frontends/common/progress_title.h"

namespace frontends {

namespace {

bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string progress_title(std::string_view note) {
  std::string title(kProgramTitle);
  if (note.empty()) return title;
  title += " - ";
  for (const char c : note)
    if (!is_control(c)) title += c;
  return title;
}

std::string terminal_title_sequence(std::string_view title) {
  std::string sequence = "\x1b]2;";
  for (const char c : title)
    if (!is_control(c)) sequence += c;
  // BEL closes the OSC 2 sequence opened by ESC ] 2;.
  return sequence + "\x07";
}

}  // namespace frontends
