// The test action (ActionTable slot 2) and the seam through which whoever keeps tests
// (the instrument: tests written to RECORDS with their journals) takes it over. The
// stimulus layer declares the seam so that it depends on nothing above it; the entry
// installs the keeper in StimulusState::keeping. A test the host cannot show
// (stimulus/test_start_check.h) is not started: the action rings the bell, says why on
// standard error and tells the keeper.
#pragma once

#include <cstdint>
#include <string_view>

namespace vfs {

struct Station;

class TestKeeping {
 public:
  virtual ~TestKeeping() = default;
  // Runs one test (run_test) and keeps what it left. Returns what run_test returns.
  virtual int16_t run_kept(Station& s) = 0;
  // The test action did not start a test, for this reason (what the host lacks).
  virtual void refused(std::string_view why) = 0;
};

// ActionTable slot 2: where the host can show it, the test through the installed
// keeper, else run_test alone. Returns 0 when the test is not started.
int16_t run_kept_test(Station& s);

}  // namespace vfs
