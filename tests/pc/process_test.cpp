#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "pc/pc.h"
#include "support/test_station.h"

namespace {

// Notes the text last presented when it is asked to wait for a child.
class ChildWatchingHost final : public pc::Host {
 public:
  pc::Clock& clock() override { return clock_; }
  void present(const pc::ScreenView& screen) override { last.assign(screen.text.begin(), screen.text.end()); }
  void wait(std::optional<pc::Nanos>, bool) override {}
  void bell() override {}
  int wait_child(int pid) override {
    during_children.push_back(last);
    return Host::wait_child(pid);
  }

  pc::VirtualClock clock_;
  std::vector<uint8_t> last;
  std::vector<std::vector<uint8_t>> during_children;
};

// A child may run long: the screen as it was when the child started stays shown (the
// window is serviced by the host's wait), and the child's exit status comes back.
TEST(RunProgram, TheScreenIsPresentedBeforeTheChildRunsAndItsStatusReturns) {
  testing_support::TempDir dir;
  const auto program = dir.write("_evt.tt", "#!/bin/sh\nexit 3\n");
  ::chmod(program.c_str(), 0755);
  ChildWatchingHost host;
  pc::Pc pc(host, dir.path());
  pc.clear_screen();
  pc.output_text("event");
  EXPECT_EQ(pc.run_program("_EVT.TT", {"_evt.tt"}), 3);
  ASSERT_EQ(host.during_children.size(), 1u);
  const auto page = pc.text_page(0);
  EXPECT_EQ(host.during_children[0], std::vector<uint8_t>(page.begin(), page.end()));
  EXPECT_EQ(pc.run_program("missing", {"missing"}), -1);
  EXPECT_EQ(host.during_children.size(), 1u) << "no child, no wait";
}

}  // namespace
