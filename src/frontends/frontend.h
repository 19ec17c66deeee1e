// The seam between the virtual PC and whatever shows it to a person. A front end
// presents the visible screen, blocks until a key or a deadline, and sounds the bell.
// The notification hooks tell it what the station does (the headless harness logs
// them); other front ends may ignore them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/palette.h"

namespace pc {
class Pc;
}

namespace frontends {

// What is visible right now.
struct ScreenView {
  int16_t mode = 3;
  bool graphics = false;
  int width = 80;                   // pixels, or text columns
  int height = 25;                  // pixels, or text rows
  int cell_height = 14;             // pixel rows of a text cell in the mode's text
  std::span<const uint8_t> text;    // the visual text page, 4000 bytes (text modes)
  std::span<const uint8_t> pixels;  // width x height palette indexes (graphics modes)
  pc::PaletteColors palette{};
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;
  bool cursor_visible = false;
  int page = 0;
};

// Thrown from a wait when the person or the script asks the station to stop; the entry
// catches it and runs the normal shutdown.
struct StopRequest {
  int exit_status = 0;
  std::string why;
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Called once before the station starts.
  virtual void attach(pc::Pc& pc) { pc_ = &pc; }
  // The clock that this front end runs the PC on.
  virtual pc::Clock& clock() = 0;

  // Shows the screen; cheap when nothing changed since the last call.
  virtual void present(const ScreenView& screen) = 0;
  // Blocks until the clock reaches the deadline (none: no limit) or, when wake_on_key,
  // until a key is in the keyboard buffer. Keys that arrive go into the PC's keyboard.
  // May throw StopRequest.
  virtual void wait(std::optional<pc::Nanos> deadline, bool wake_on_key) = 0;
  virtual void bell() = 0;

  // Notifications.
  // A key wait begins with an empty keyboard buffer: wait_key (timeout in its units) or
  // a key read without time-out (timeout -1).
  virtual void key_wait_begins(int32_t /*timeout_units*/) {}
  virtual void key_wait_ends(int16_t /*key*/) {}
  virtual void key_read(uint8_t /*code*/) {}
  virtual void mode_set(int16_t /*mode*/) {}
  virtual void stdout_text(std::string_view /*cp866*/) {}
  virtual void spawned(std::string_view /*program*/, int /*status*/) {}
  // The program is about to end with this status (after shutdown).
  virtual void exiting(int /*status*/) {}

 protected:
  pc::Pc* pc_ = nullptr;
};

// Options shared by the front ends (the harness options of the command line).
struct FrontendOptions {
  std::string keys_file;  // empty: no key script; "-": standard input
  std::string dump_dir;
  std::optional<std::string> clock;  // "real" or "virtual"
  int64_t epoch = 0;
  double max_time = 86400.0;
  int scale = 0;       // sdl: 0 = fit the screen
  bool aspect = true;  // sdl: 4:3 correction of 350-line modes
};

using FrontendFactory = std::function<std::unique_ptr<Frontend>(const FrontendOptions&, std::string& error)>;

// The registry by name ("sdl", "tty", "headless").
void register_frontend(const std::string& name, FrontendFactory factory);
std::unique_ptr<Frontend> make_frontend(const std::string& name, const FrontendOptions& options, std::string& error);
std::vector<std::string> frontend_names();

}  // namespace frontends
