// A host that passes every call on to another host: the base of decorators that watch
// what the PC asks of its front end (a benchmark takes the stamp of each frame, a test
// probe reports when a key wait begins) while the front end itself stays as it is. The
// PC's keyboard is attached to both hosts, and the stamp of the first frame that the
// inner host presents during a call becomes this host's, so the PC's frame watch works
// through the decorator as it does without it.
#pragma once

#include <optional>
#include <string_view>

#include "pc/host.h"

namespace frontends {

class ForwardingHost : public pc::Host {
 public:
  explicit ForwardingHost(pc::Host& inner) : inner_(inner) {}

  void attach(pc::Keyboard& keyboard) override {
    Host::attach(keyboard);
    inner_.attach(keyboard);
  }
  pc::Clock& clock() override { return inner_.clock(); }
  void present(const pc::ScreenView& screen) override {
    stamped([&] { inner_.present(screen); });
  }
  void wait(std::optional<pc::Nanos> deadline, bool wake_on_key) override {
    stamped([&] { inner_.wait(deadline, wake_on_key); });
  }
  void bell() override { inner_.bell(); }
  void drain_pending_input() override { inner_.drain_pending_input(); }
  int wait_child(int pid) override {
    int status = -1;
    stamped([&] { status = inner_.wait_child(pid); });
    return status;
  }
  void timing_critical(bool on) override { inner_.timing_critical(on); }
  std::optional<pc::ShownSize> shown_size() override { return inner_.shown_size(); }
  void say(std::string_view line) override { inner_.say(line); }
  void show_progress(std::string_view text) override { inner_.show_progress(text); }

  void key_wait_begins(int32_t timeout_units, const pc::ScreenView& screen) override {
    inner_.key_wait_begins(timeout_units, screen);
  }
  void key_wait_ends(int16_t key) override { inner_.key_wait_ends(key); }
  void key_read(uint8_t code) override { inner_.key_read(code); }
  void mode_set(int16_t mode) override { inner_.mode_set(mode); }
  void stdout_text(std::string_view cp866) override { inner_.stdout_text(cp866); }
  void spawned(std::string_view program, int status) override { inner_.spawned(program, status); }
  int exiting(const pc::ScreenView& screen, int status) override { return inner_.exiting(screen, status); }

 protected:
  // The stamp of the first frame the inner host presented during one call, right after
  // that call returned. A decorator that watches frames overrides it and calls this one.
  virtual void frame_relayed(pc::Nanos at) { frame_presented(at); }

 private:
  template <typename Call>
  void stamped(Call call) {
    inner_.watch_next_frame();
    call();
    if (const std::optional<pc::Nanos> at = inner_.watched_frame()) frame_relayed(*at);
  }

  pc::Host& inner_;
};

}  // namespace frontends
