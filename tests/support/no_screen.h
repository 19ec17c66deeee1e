// A front end that shows nothing and never waits: for drawing a PC's screen to compare
// it with what a real front end shows.
#pragma once

#include "pc/host.h"

namespace testing_support {

class NoScreen final : public pc::Host {
 public:
  pc::Clock& clock() override { return clock_; }
  void present(const pc::ScreenView&) override {}
  void wait(std::optional<pc::Nanos>, bool) override {}
  void bell() override {}

 private:
  pc::VirtualClock clock_;
};

}  // namespace testing_support
