/*
 * Test front end and fixtures on a virtual clock. key_wait_begins takes the next scripted key and
 * arms it with a due time; wait then advances the clock to that time or to the deadline and pushes
 * the key into the keyboard. present and key_wait_begins record the screens along the way.
 * TestStation builds Pc and Station on the front end and then runs the requested set-up steps.
 */
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "shell/load_configuration.h"
#include "stimulus/graphic_text.h"

namespace testing_support {

void TestFrontend::present(const pc::ScreenView& screen) {
  ++presents;
  // The clock moves before frame_presented, so a frame is stamped at the end of its presentation
  // time.
  clock_.advance_to(clock_.now() + presentation_time);
  frame_presented(clock_.now());
  last_screen = screen;
  last_text.assign(screen.text.begin(), screen.text.end());
  if (!screen.graphics) return;
  // Frames past max_frames are dropped; with the default 64, the 65th graphics present is not
  // kept.
  if (capture_frames && frames.size() < max_frames) frames.push_back(Picture::of(screen));
  if (keep_last_graphics) last_graphics = Picture::of(screen);
}

void TestFrontend::drain_pending_input() {
  for (const pc::PcKey& k : host_queue) keyboard_->push(k, clock_.now());
  host_queue.clear();
}

std::vector<uint8_t> TestFrontend::pixels_at_waits(int x, int y) const {
  std::vector<uint8_t> out;
  for (const KeyWait& w : key_waits)
    if (!w.picture.empty()) out.push_back(w.picture.at(x, y));
  return out;
}

std::vector<pc::PaletteColors> TestFrontend::palettes_at_waits() const {
  std::vector<pc::PaletteColors> out;
  for (const KeyWait& w : key_waits) out.push_back(w.picture.palette);
  return out;
}

void TestFrontend::key_wait_begins(int32_t timeout_units, const pc::ScreenView& screen) {
  wait_timeouts.push_back(timeout_units);
  if (keep_wait_screens) {
    KeyWait w{timeout_units, Picture::of(screen), {}};
    if (!screen.graphics) w.text.assign(screen.text.begin(), screen.text.end());
    key_waits.push_back(std::move(w));
  }
  if (on_key_wait) on_key_wait(timeout_units, screen);
  // With no key left the wait gets nothing: a timed wait times out, and an untimed one stops the
  // run in wait().
  if (script.empty()) {
    if (stop_at_end_of_script) throw pc::StopRequest{3, "test: end of the key script"};
    return;
  }
  ScriptedKey k = script.front();
  script.pop_front();
  if (k.delay < 0) return;  // a scripted time-out
  // The key is due delay after now: a wait beginning at 5 s with a delay of 2 s gets its key at 7
  // s.
  armed = std::make_pair(clock_.now() + k.delay, k);
}

void TestFrontend::wait(std::optional<pc::Nanos> deadline, bool wake_on_key) {
  // Held keys come in with the first events the host takes.
  drain_pending_input();
  if (wake_on_key && keyboard_->key_waiting()) return;
  // A key due after the deadline stays armed for a later wait, and the clock runs on to the
  // deadline as a time-out.
  if (armed && (!deadline || armed->first <= *deadline)) {
    clock_.advance_to(armed->first);
    ScriptedKey k = armed->second;
    armed.reset();
    keyboard_->push(k.key, clock_.now());
    // When the wait does not wake on a key, the clock still runs on to the deadline after the key
    // is pushed.
    if (wake_on_key) return;
  }
  if (!deadline) {
    if (!keyboard_->key_waiting()) throw pc::StopRequest{3, "test: key wait without time-out and no key"};
    return;
  }
  clock_.advance_to(*deadline);
}

TempDir::TempDir() {
  std::random_device rd;
  path_ =
      std::filesystem::temp_directory_path() / ("vfs-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are restored first, so a folder a test made read-only can still be removed;
  // errors are ignored.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
  auto p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  FILE* f = std::fopen(p.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return p;
}

// temp is built before pc, which takes its path, because temp is declared first.
TestStation::TestStation(StationSetup setup) : temp(std::in_place), pc(frontend, temp->path()), station(pc) {
  set_up(setup);
}

TestStation::TestStation(const std::filesystem::path& dir, StationSetup setup)
    : pc(frontend, dir), station(pc), dir_(dir) {
  set_up(setup);
}

void TestStation::set_up(StationSetup setup) {
  if (setup.fonts) {
    EXPECT_GT(pc.register_fonts("*.FON"), 0);
    EXPECT_EQ(vfs::select_font(station, 1, 30, 20), 0);  // the start-up font
  }
  if (setup.tables) vfs::fill_dispatch_tables(station);
  if (setup.graphics) enter_graphics();
}

void TestStation::enter_graphics() { ASSERT_TRUE(pc.set_video_mode(16)); }

std::string TestStation::row_text(int row) {
  std::string s;
  for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(char_at(row, c)));
  return s;
}

}  // namespace testing_support
