// The host the tool draws the station's screens on: it shows nothing, sounds nothing,
// and runs a virtual clock that any wait with a deadline jumps to at once. A wait without
// a deadline ends the drawing (no key ever comes).
#pragma once

#include "pc/host.h"

namespace vfrecord {

class QuietHost final : public pc::Host {
 public:
  pc::Clock& clock() override { return clock_; }
  void present(const pc::ScreenView&) override {}
  void wait(std::optional<pc::Nanos> deadline, bool) override {
    if (!deadline) throw pc::StopRequest{2, "a wait without end"};
    clock_.advance_to(*deadline);
  }
  void bell() override {}

 private:
  pc::VirtualClock clock_;
};

}  // namespace vfrecord
