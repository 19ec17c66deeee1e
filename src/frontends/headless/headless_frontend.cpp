#include "frontends/headless/headless_frontend.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <sstream>

#include "frontends/common/realtime.h"
#include "frontends/common/shown_text.h"
#include "frontends/common/stop_signals.h"
#include "frontends/headless/event_log.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/snapshot_writer.h"
#include "pc/cp866.h"

namespace frontends {

namespace {

// The signals that end a run whole, as the end of the script does: the test running
// then is kept.
constexpr std::initializer_list<int> kStopSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

bool is_stop_signal(int sig) { return std::find(kStopSignals.begin(), kStopSignals.end(), sig) != kStopSignals.end(); }

class HeadlessFrontend final : public Frontend {
 public:
  HeadlessFrontend(const FrontendOptions& options, std::vector<ScriptEntry> script)
      : virtual_clock_(options.epoch),
        use_virtual_(options.clock.value_or("virtual") == "virtual"),
        max_time_(static_cast<pc::Nanos>(options.max_time * 1e9)),
        script_(script.begin(), script.end()) {
    if (!use_virtual_) ask_for_least_timer_slack();
  }

  bool open_dump(const std::string& dir, std::string& error) {
    if (dir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
      error = "cannot create the dump folder '" + dir + "'";
      return false;
    }
    // Snapshots and the log live beside each other whatever folder the station runs in.
    std::filesystem::path abs = std::filesystem::absolute(dir, ec);
    snapshots_ = std::make_unique<SnapshotWriter>(abs);
    log_path_ = abs / "events.jsonl";
    if (!log_.open(log_path_)) {
      error = "cannot write into the dump folder '" + dir + "'";
      return false;
    }
    return true;
  }

  pc::Clock& clock() override {
    if (use_virtual_) return virtual_clock_;
    return real_clock_;
  }

  // The screen stays as presented until the wait returns: a stop inside the wait
  // snapshots this one.
  void present(const ScreenView& screen) override {
    presented_ = screen;
    frame_presented(now());
  }

  void wait(std::optional<pc::Nanos> deadline, bool wake_on_key) override {
    stop_if_a_write_failed(presented_);
    for (;;) {
      stop_if_signalled(presented_);
      std::optional<pc::Nanos> event = next_event_time();
      std::optional<pc::Nanos> target = deadline;
      if (event && (!target || *event < *target)) target = event;
      if (!target) {
        // Nothing in the script can ever end this wait.
        stop_run(presented_, 0, "script");
      }
      if (*target > max_time_) {
        advance_to(max_time_);
        stop_run(presented_, 2, "max-time");
      }
      advance_to(*target);
      if (event && *event == *target) {
        fire_event();
        if (wake_on_key && keyboard_->key_waiting()) return;
      }
      if (deadline && now() >= *deadline) return;
    }
  }

  void bell() override { log(EventLog::event(now(), "bell")); }

  void timing_critical(bool on) override {
    if (!use_virtual_) priority_.set(on);
  }

  void key_wait_begins(int32_t timeout_units, const ScreenView& screen) override {
    in_key_wait_ = true;
    current_wait_timeout_ = timeout_units;
    take_snapshot(screen);
    stop_if_a_write_failed(screen);
    stop_if_signalled(screen);
    if (armed_) return;
    if (script_.empty()) stop_run(screen, 0, "script");
    arm_head(screen);
  }

  void key_wait_ends(int16_t key) override {
    in_key_wait_ = false;
    if (armed_ && script_.front().kind == ScriptEntry::Kind::timeout && key == 0) {
      script_.pop_front();
      armed_.reset();
    }
    log(EventLog::event(now(), "wait_key")
            .number("timeout", current_wait_timeout_)
            .number("key", key)
            .string("snap", snap_name()));
  }

  void key_read(uint8_t code) override {
    in_key_wait_ = false;
    log(EventLog::event(now(), "read_key").number("key", code));
  }

  void show_progress(std::string_view text) override { log(EventLog::event(now(), "progress").string("text", text)); }

  void mode_set(int16_t mode) override { log(EventLog::event(now(), "mode").number("mode", mode)); }

  void stdout_text(std::string_view cp866) override {
    log(EventLog::event(now(), "stdout").string("text", pc::cp866_to_utf8(cp866)));
  }

  void spawned(std::string_view program, int status) override {
    log(EventLog::event(now(), "spawn").string("program", program).number("status", status));
  }

  int exiting(const ScreenView& screen, int status) override {
    take_snapshot(screen);
    log(EventLog::event(now(), "exit").number("status", status));
    // Files that could not be written fail the run whatever else it did.
    return write_failure_ ? 2 : status;
  }

 private:
  pc::Nanos now() { return clock().now(); }

  void advance_to(pc::Nanos t) {
    if (use_virtual_) {
      virtual_clock_.advance_to(t);
      return;
    }
    // The real clock: sleep until the moment (the station never spins), woken early by
    // a stop signal.
    while (real_clock_.now() < t) {
      pollfd fd{caught_signal_fd(), POLLIN, 0};
      if (poll_until(std::span(&fd, 1), real_clock_, t) > 0) stop_if_signalled(presented_);
    }
  }

  // Takes the signals caught so far; the first stop signal is kept until the run ends.
  void note_signals() {
    while (int sig = take_caught_signal())
      if (is_stop_signal(sig) && stop_signal_ == 0) stop_signal_ = sig;
  }

  // A stop signal ends the run as a closed window does: at the next wait, whole; the
  // status then names the signal.
  void stop_if_signalled(const ScreenView& screen) {
    note_signals();
    if (stop_signal_ != 0) stop_run(screen, status_after_signal(stop_signal_), "signal");
  }

  std::string snap_name() const { return snapshots_ ? snapshots_->last_name() : std::string(); }

  void take_snapshot(const ScreenView& screen) {
    std::string error;
    if (snapshots_ && !snapshots_->update(screen, error)) note_write_failure(error);
  }

  void log(const JsonObject& line) {
    if (!log_.write(line)) note_write_failure("cannot write the event log '" + log_path_.string() + "'");
  }

  // The first failure is reported once; the run then stops at its next wait, and at
  // every wait after (the shutdown's too), as at the end of the script.
  void note_write_failure(const std::string& error) {
    if (write_failure_) return;
    std::fprintf(stderr, "vfstation: %s\n", error.c_str());
    write_failure_ = true;
  }

  void stop_if_a_write_failed(const ScreenView& screen) {
    if (write_failure_) stop_run(screen, 2, "write-failed");
  }

  void arm_head(const ScreenView& screen) {
    const ScriptEntry& head = script_.front();
    if (head.kind == ScriptEntry::Kind::timeout && current_wait_timeout_ < 0) {
      // A key read without time-out can never time out.
      std::fprintf(stderr, "vfstation: key script line %d: 'timeout' at a key read without time-out\n", head.line);
      stop_run(screen, 2, "timeout-without-time-out");
    }
    armed_ = now();
  }

  std::optional<pc::Nanos> next_event_time() const {
    if (!armed_) return std::nullopt;
    const ScriptEntry& head = script_.front();
    if (head.kind == ScriptEntry::Kind::timeout) return std::nullopt;
    return *armed_ + head.delay;
  }

  void fire_event() {
    ScriptEntry head = script_.front();
    script_.pop_front();
    armed_.reset();
    if (head.kind == ScriptEntry::Kind::key) {
      keyboard_->push(head.key, now(), head.repeat);
      return;
    }
    // A finished `wait` lets the next entry start at once when the station is waiting
    // for a key right now.
    if (in_key_wait_ && !keyboard_->key_waiting() && !script_.empty()) arm_head(presented_);
  }

  // The run ends once: the waits of the shutdown that follows stop again, silently.
  [[noreturn]] void stop_run(const ScreenView& screen, int status, const std::string& why) {
    take_snapshot(screen);
    if (!ended_) log(EventLog::event(now(), "end").string("why", why));
    ended_ = true;
    throw StopRequest{status, why};
  }

  pc::VirtualClock virtual_clock_;
  pc::RealClock real_clock_;
  bool use_virtual_;
  pc::Nanos max_time_;
  std::deque<ScriptEntry> script_;
  std::optional<pc::Nanos> armed_;
  bool in_key_wait_ = false;
  int32_t current_wait_timeout_ = -1;
  ScreenView presented_;
  std::unique_ptr<SnapshotWriter> snapshots_;
  EventLog log_;
  std::filesystem::path log_path_;
  bool write_failure_ = false;
  RealtimePriority priority_;
  int stop_signal_ = 0;  // the first stop signal caught, 0 before one
  bool ended_ = false;
};

// The whole stream; false when reading fails (a directory, an I/O error), which the
// stream reports by an exception from its buffer.
bool read_all(std::istream& in, std::string& text) {
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in.bad();
}

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(const FrontendOptions& options, std::string& error) {
  // Caught from the start: a signal while the script is still being read stops the run
  // at its first wait.
  if (!catch_signals(kStopSignals)) {
    error = "cannot set up signal handling";
    return nullptr;
  }
  std::string text;
  if (options.keys_file == "-") {
    if (!read_all(std::cin, text)) {
      error = "cannot read the key script from standard input";
      return nullptr;
    }
  } else if (!options.keys_file.empty()) {
    std::ifstream in(options.keys_file, std::ios::binary);
    if (!in || !read_all(in, text)) {
      error = "cannot read the key script '" + shown_text(options.keys_file, 200) + "'";
      return nullptr;
    }
  }
  std::string why;
  auto script = parse_key_script(text, why);
  if (!script) {
    error = "key script " + why;
    return nullptr;
  }
  auto fe = std::make_unique<HeadlessFrontend>(options, std::move(*script));
  if (!fe->open_dump(options.dump_dir, error)) return nullptr;
  return fe;
}

}  // namespace frontends
