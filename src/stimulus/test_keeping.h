// The test action (ActionTable slot 2) and the seam through which whoever keeps tests
// (the instrument: every test written to RECORDS with its journal) takes it over. The
// stimulus layer declares the seam so that it depends on nothing above it; the entry
// installs the keeper in StimulusState::keeping.
#pragma once

#include <cstdint>

namespace vfs {

struct Station;

class TestKeeping {
 public:
  virtual ~TestKeeping() = default;
  // Runs one test (run_test) and keeps what it left. Returns what run_test returns.
  virtual int16_t run_kept(Station& s) = 0;
};

// ActionTable slot 2: the test through the installed keeper, else run_test alone.
int16_t run_kept_test(Station& s);

}  // namespace vfs
