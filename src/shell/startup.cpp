/*
 * Start-up saves the text colour, background colour and cursor position in the shell's state,
 * clears the screen, sets up the fonts, runs the event program, sets the video mode, then loads
 * the menu file and the configuration. shut_down restores the configured text palette and what
 * start-up saved. A font failure writes its message, keeps it in startup_failure and returns 1
 * before anything is loaded.
 */
#include "shell/startup.h"

#include "shell/load_configuration.h"
#include "station.h"
#include "ui/guided_flow.h"
#include "ui/menu_file.h"

namespace vfs {

// The program gets its own name as its only argument; start_up ignores the status returned.
int16_t run_event_program(Station& s) { return static_cast<int16_t>(s.pc.run_program(kEventProgram, {kEventProgram})); }

int16_t start_up(Station& s, ShellState& shell) {
  pc::Pc& pc = s.pc;
  shell.saved_text_color = pc.get_text_color();
  shell.saved_background_color = pc.get_background_color();
  pc.get_text_position(shell.saved_text_row, shell.saved_text_column);

  pc.clear_screen();
  pc.show_cursor(false);

  // A result of zero or less is taken as failure.
  if (pc.register_fonts(kFontPattern) <= 0) {
    pc.output_text(kFontRegistrationFailure);
    shell.startup_failure = kFontRegistrationFailure;
    return 1;
  }
  if (pc.set_font(kStartupFontOptions) != 0) {
    pc.output_text(kFontSelectionFailure);
    shell.startup_failure = kFontSelectionFailure;
    return 1;
  }

  run_event_program(s);

  pc.set_video_mode(-1);
  pc.show_cursor(false);

  load_menu_file(s);
  load_configuration(s);
  return 0;
}

int16_t shut_down(Station& s, const ShellState& shell) {
  pc::Pc& pc = s.pc;
  pc.remap_all_palette(s.config.text_palette);
  pc.set_text_color(shell.saved_text_color);
  pc.set_background_color(shell.saved_background_color);
  pc.clear_screen();
  pc.set_text_position(shell.saved_text_row, shell.saved_text_column);
  pc.show_cursor(true);
  return 0;
}

}  // namespace vfs
