// Test fixtures: a front end on the virtual clock that hands the station one scripted
// key at the start of each key wait, a fresh Station on it, and temporary directories.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/pc.h"
#include "station.h"

namespace testing_support {

struct ScriptedKey {
  pc::PcKey key;
  pc::Nanos delay = 0;  // after the key wait began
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

  // Keys, one handed over per key wait (a key wait with no key left times out; one
  // without time-out then ends the test with a StopRequest).
  void press(uint8_t code, pc::Nanos delay = 0) { script.push_back({{code, false}, delay}); }
  void press_extended(uint8_t scan, pc::Nanos delay = 0) { script.push_back({{scan, true}, delay}); }
  // "timeout": the next key wait gets no key.
  void skip_wait() { script.push_back({{}, -1}); }
  // When set, a key wait that begins after the last scripted key ends the test run
  // there (StopRequest), so a test can look at a screen that waits for a key.
  bool stop_at_end_of_script = false;

  pc::VirtualClock clock_;
  std::deque<ScriptedKey> script;
  std::optional<std::pair<pc::Nanos, ScriptedKey>> armed;
  int bells = 0;
  int presents = 0;
  std::string stdout_bytes;
  std::vector<int16_t> modes;
  std::vector<int32_t> wait_timeouts;  // timeout units of each key wait (-1: read_key)
  std::vector<int16_t> wait_results;
  std::vector<std::pair<std::string, int>> spawns;
  pc::ScreenView last_screen;
  std::vector<uint8_t> last_text;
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

struct TestStation {
  explicit TestStation(const std::filesystem::path& dir) : pc(frontend, dir), station(pc) {}
  TestFrontend frontend;
  pc::Pc pc;
  vfs::Station station;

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
};

}  // namespace testing_support
