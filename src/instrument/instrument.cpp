/*
 * Connects the Instrument to the station: install makes it the station's test keeper, run_kept and
 * refused write state.last_test, and recover_at_start returns the recovered exams.
 */
#include "instrument/instrument.h"

#include "instrument/kept_test.h"
#include "instrument/status_texts.h"
#include "station.h"

namespace vfs {

void Instrument::install(Station& s) { s.stimulus.keeping = this; }

int16_t Instrument::run_kept(Station& s) {
  std::optional<SubjectAndEye> who;
  // The subject is passed only when both subject and eye are set; otherwise the test is kept with
  // nobody named.
  if (state.subject && state.eye) who = SubjectAndEye{*state.subject, *state.eye};
  return run_and_keep_test(s, state.last_test, files_, std::move(who));
}

void Instrument::refused(std::string_view why) {
  state.last_test = KeptTest{};
  state.last_test.refusal = why;
}

std::vector<RecoveredExam> Instrument::recover_at_start(Station& s) {
  std::vector<RecoveredExam> done = recover_kept_tests(s, files_);
  if (state.operator_mode && !done.empty()) state.status = recovery_status(done);
  return done;
}

}  // namespace vfs
