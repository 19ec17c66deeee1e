// The instrument as the entry builds it: its state (operator mode, test length, the last
// test, the console's status line) and the keeping of tests, which it takes over
// from the test action once installed in the station; at start it recovers what a
// killed station left in RECORDS. The kept files' system calls go through `files` (the
// host's unless a test fails them).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "exam/subject_directory.h"
#include "instrument/instrument_state.h"
#include "instrument/kept_recovery.h"
#include "pc/file_syscalls.h"
#include "stimulus/test_keeping.h"

namespace vfs {

struct Station;

class Instrument final : public TestKeeping {
 public:
  explicit Instrument(InstrumentState initial = {}, const pc::FileSyscalls& files = pc::host_file_syscalls())
      : state(std::move(initial)), files_(files) {
    state.subjects = &remembered_;
  }
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  // The subjects the form fills in from (the index's); by default those chosen this run.
  // `known` must outlive the instrument's use of it.
  void use_subject_directory(SubjectDirectory& known) { state.subjects = &known; }

  // From now on the station's test action runs through run_kept; the instrument must
  // outlive the station's use of it.
  void install(Station& s);
  // run_and_keep_test, into state.last_test.
  int16_t run_kept(Station& s) override;
  // The last test is one not started, for this reason.
  void refused(std::string_view why) override;
  // The recovery at start (instrument/kept_recovery.h), once the station has started and
  // before the tour or the console; in operator mode its summary is the console's first
  // status line.
  std::vector<RecoveredExam> recover_at_start(Station& s);

  InstrumentState state;

 private:
  const pc::FileSyscalls& files_;
  MemorySubjectDirectory remembered_;
};

}  // namespace vfs
