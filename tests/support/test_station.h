// Test fixtures: a front end on the virtual clock that hands the station one scripted
// key at the start of each key wait and records what the station showed (the screen and
// the time-out of each key wait, optionally the graphics frames it presents, the lines
// said beside the screen and those shown the operator about a test), which may report a size it shows the screen in; a
// fresh Station on it, in a given directory or a temporary one, with the set-up steps that start-up would take; and
// temporary directories.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/pc.h"
#include "station.h"
#include "support/picture.h"

namespace testing_support {

struct ScriptedKey {
  pc::PcKey key;
  pc::Nanos delay = 0;  // after the key wait began
};

// What was visible when a key wait began.
struct KeyWait {
  int32_t timeout_units = 0;  // -1: a key read without time-out
  Picture picture;            // the graphics screen (no pixels in a text mode; the palette always)
  std::vector<uint8_t> text;  // the visible text page (text modes)
};

class TestFrontend : public pc::Host {
 public:
  pc::Clock& clock() override { return clock_; }
  void present(const pc::ScreenView& screen) override;
  void wait(std::optional<pc::Nanos> deadline, bool wake_on_key) override;
  void bell() override { ++bells; }
  void key_wait_begins(int32_t timeout_units, const pc::ScreenView& screen) override;
  void key_wait_ends(int16_t key) override { wait_results.push_back(key); }
  void mode_set(int16_t mode) override { modes.push_back(mode); }
  void stdout_text(std::string_view text) override { stdout_bytes.append(text); }
  void spawned(std::string_view program, int status) override { spawns.emplace_back(std::string(program), status); }
  // Keys the host holds but has not delivered yet go into the keyboard.
  void drain_pending_input() override;
  std::optional<pc::ShownSize> shown_size() override { return shown; }
  void say(std::string_view line) override { said.emplace_back(line); }
  void show_progress(std::string_view text) override { progress.emplace_back(text); }

  // Keys, one handed over per key wait (a key wait with no key left times out; one
  // without time-out then ends the test with a StopRequest).
  void press(uint8_t code, pc::Nanos delay = 0) { script.push_back({{code, false}, delay}); }
  void press_extended(uint8_t scan, pc::Nanos delay = 0) { script.push_back({{scan, true}, delay}); }
  // "timeout": the next key wait gets no key.
  void skip_wait() { script.push_back({{}, -1}); }
  // When set, a key wait that begins after the last scripted key ends the test run
  // there (StopRequest), so a test can look at a screen that waits for a key.
  bool stop_at_end_of_script = false;
  // Called as each key wait begins, before its key is handed over: a test notes the
  // station's state there (or throws StopRequest to end the run).
  std::function<void(int32_t timeout_units, const pc::ScreenView&)> on_key_wait;

  // The palette index at one pixel of each key wait in a graphics mode.
  std::vector<uint8_t> pixels_at_waits(int x, int y) const;
  // The palette in force at each key wait.
  std::vector<pc::PaletteColors> palettes_at_waits() const;

  pc::VirtualClock clock_;
  // How much virtual time each presentation takes; the frame's stamp is its end.
  pc::Nanos presentation_time = 0;
  // Keys typed but still held by the host (as a window's event queue holds them),
  // delivered at its next wait or drain.
  std::deque<pc::PcKey> host_queue;
  std::deque<ScriptedKey> script;
  std::optional<std::pair<pc::Nanos, ScriptedKey>> armed;
  int bells = 0;
  // The size the screen is shown in, as a terminal reports it (none: shown whole).
  std::optional<pc::ShownSize> shown;
  std::vector<std::string> said;      // the lines said beside the screen
  std::vector<std::string> progress;  // the lines shown the operator about a test
  int presents = 0;
  std::string stdout_bytes;
  std::vector<int16_t> modes;
  std::vector<int32_t> wait_timeouts;  // timeout units of each key wait (-1: read_key)
  std::vector<KeyWait> key_waits;      // the screen at each key wait (when keep_wait_screens)
  bool keep_wait_screens = true;
  std::vector<int16_t> wait_results;
  std::vector<std::pair<std::string, int>> spawns;
  pc::ScreenView last_screen;
  std::vector<uint8_t> last_text;
  // On request, the graphics screens as presented: every one (up to max_frames) and the last.
  bool capture_frames = false;
  std::size_t max_frames = 64;
  std::vector<Picture> frames;
  bool keep_last_graphics = false;
  Picture last_graphics;
};

// A temporary directory removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (bytes as given) and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The set-up steps a test may ask for, in this order.
struct StationSetup {
  bool fonts = false;     // register the station's fonts and select the start-up font
  bool tables = false;    // the dispatch tables as start-up fills them
  bool graphics = false;  // the test's graphics mode (640 x 350)
};

struct TestStation {
  // In a temporary directory of its own.
  explicit TestStation(StationSetup setup = {});
  explicit TestStation(const std::filesystem::path& dir, StationSetup setup = {});

  std::optional<TempDir> temp;  // set when the station has a directory of its own
  TestFrontend frontend;
  pc::Pc pc;
  vfs::Station station;

  const std::filesystem::path& dir() const { return temp ? temp->path() : dir_; }
  vfs::RecordSlot& record() { return station.records.current_record(); }
  pc::Nanos now() { return frontend.clock_.now(); }
  // The test's graphics mode (640 x 350).
  void enter_graphics();
  // The graphics screen now.
  Picture picture() const { return Picture::of(pc.screen()); }

  // Cell helpers on text page 0.
  uint8_t char_at(int row, int col) { return station.text_screen()[static_cast<std::size_t>((row * 80 + col) * 2)]; }
  uint8_t attr_at(int row, int col) {
    return station.text_screen()[static_cast<std::size_t>((row * 80 + col) * 2 + 1)];
  }
  std::string row_text(int row);
  // A copy of the whole text page, to compare a screen before and after.
  std::vector<uint8_t> page_copy() {
    auto p = station.text_screen();
    return std::vector<uint8_t>(p.begin(), p.end());
  }

 private:
  void set_up(StationSetup setup);
  std::filesystem::path dir_;
};

}  // namespace testing_support
