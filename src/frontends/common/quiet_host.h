// A host for drawing the station's screens where nobody looks (the record tool, the
// fuzz targets): it shows nothing, sounds nothing, and runs a virtual clock that any wait
// with a deadline jumps to at once. A wait without a deadline would never end, as no key
// ever comes, so it stops the station with the given status; so does a wait past the
// limit, for a screen that would go on timing out forever.
#pragma once

#include <limits>

#include "pc/host.h"

namespace frontends {

class QuietHost final : public pc::Host {
 public:
  explicit QuietHost(int stop_status = 2, int wait_limit = std::numeric_limits<int>::max())
      : stop_status_(stop_status), wait_limit_(wait_limit) {}
  pc::Clock& clock() override { return clock_; }
  void present(const pc::ScreenView&) override {}
  void wait(std::optional<pc::Nanos> deadline, bool) override {
    if (!deadline || ++waits_ > wait_limit_) throw pc::StopRequest{stop_status_, "a wait without end"};
    clock_.advance_to(*deadline);
  }
  void bell() override {}

 private:
  int stop_status_;
  int wait_limit_;
  int waits_ = 0;
  pc::VirtualClock clock_;
};

}  // namespace frontends
