#include "frontends/tty/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace frontends {

namespace {

termios g_found{};
bool g_found_saved = false;
bool g_in_station_mode = false;

// All of it, unless the terminal is gone.
void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

termios raw_from(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

void enter_station_mode() {
  // The first time, input typed before the station started is dropped; after a job
  // stop, keys typed since the job was continued are kept.
  int when = TCSANOW;
  if (!g_found_saved) {
    ::tcgetattr(STDIN_FILENO, &g_found);
    g_found_saved = true;
    std::atexit(leave_station_mode);
    when = TCSAFLUSH;
  }
  const termios raw = raw_from(g_found);
  ::tcsetattr(STDIN_FILENO, when, &raw);
  g_in_station_mode = true;
  write_all("\x1b[?1049h\x1b[2J");
}

void leave_station_mode() {
  if (!g_in_station_mode) return;
  write_all("\x1b[0m\x1b[?25h\x1b[?1049l");
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_found);
  g_in_station_mode = false;
}

}  // namespace frontends
