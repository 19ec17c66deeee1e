// The instrument beside the tour: the operator mode, the length of its tests, what the
// last test left and the operator console's status line. Data only; the Instrument
// (instrument/instrument.h) holds it, outside the Station.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exam/journal_loss.h"
#include "exam/subject.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

class SubjectDirectory;

// What the last test left.
struct KeptTest {
  TestEnd end = TestEnd::not_run;
  int values = 0;             // value_count of the record it left
  std::string record_path;    // where it was kept (empty: not written)
  std::string failure;        // why a record with entries was not written
  std::string journal_fault;  // why its journal is incomplete (TrialJournal::fault); empty: whole
  JournalLoss journal_loss;   // what its journal lost (TrialJournal::loss)
  std::string refusal;        // why the test was not started (empty: it was started)
  int answered = 0;           // trials the subject answered
  bool left_unkept = false;   // a tour test nobody answered: nothing of it was written
  std::string index_fault;    // why the index of exams was not updated; empty: it was, or not asked
};

struct InstrumentState {
  bool operator_mode = false;                  // --operator
  int16_t presentations = kTourPresentations;  // --presentations, for the operator's tests
  std::optional<pc::PcKey> response_key;       // --response-key, for the operator's tests
  std::optional<Subject> subject;              // whom the operator's tests examine, until changed
  std::optional<Eye> eye;                      // and which eye, until changed
  SubjectDirectory* subjects = nullptr;        // the subjects the form knows (the Instrument's)
  KeptTest last_test;
  std::string status;  // the operator console's status line (set before it opens: its first)
};

}  // namespace vfs
