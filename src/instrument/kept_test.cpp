#include "instrument/kept_test.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/conversions.h"
#include "base/scoped_value.h"
#include "base/wait_key.h"
#include "exam/kept_record.h"
#include "exam/trial_journal.h"
#include "instrument/kept_files.h"
#include "instrument/kept_name.h"
#include "instrument/status_texts.h"
#include "station.h"
#include "stimulus/run_test.h"

namespace vfs {

namespace {

// Reserves the test's name when it is set up (the seed and the layout are known then)
// and journals its trials.
class KeepingObserver : public TrialObserver {
 public:
  KeepingObserver(Station& s, const pc::FileSyscalls& sys) : s_(s), sys_(sys) {}

  void test_prepared(const Station& s) override {
    if (auto name = reserve_kept_name(s_, reserve_refusal_, sys_)) {
      base_ = name->base;
      journal_.emplace(std::move(name->journal), kept_path(*base_, kKeptRecordExtension), name->journal_error);
      journal_->test_prepared(s);
    }
  }
  void trial_ended(const Station& s, const TrialReport& report) override {
    if (journal_) journal_->trial_ended(s, report);
  }
  void key_taken(const Station& s, const KeyReport& report) override {
    if (journal_) journal_->key_taken(s, report);
  }
  void ready_taken(const Station& s, const ReadyReport& report) override {
    if (journal_) journal_->ready_taken(s, report);
  }
  void paused(const Station& s, const PauseReport& report) override {
    if (journal_) journal_->paused(s, report);
  }

  // Writes the record of a test that left entries and the journal's last line.
  void finish(KeptTest& kept) {
    if (kept.values > 0 && !base_) {
      kept.failure = "no name in " + std::string(kRecordsFolder) + ": " + reserve_refusal_;
    } else if (kept.values > 0) {
      const std::string path = kept_path(*base_, kKeptRecordExtension);
      const RecordWrite written = write_current_record_as_new_file(s_, path, sys_);
      if (written.result == RecordWriteResult::written) {
        kept.record_path = path;
      } else {
        kept.failure = record_write_failure(written);
      }
    }
    if (!journal_) return;
    journal_->test_ended(kept.end, kept.values, kept.record_path, kept.failure);
    kept.journal_fault = journal_->fault();
    kept.journal_loss = journal_->loss();
  }

 private:
  Station& s_;
  const pc::FileSyscalls& sys_;
  std::optional<std::string> base_;
  std::optional<TrialJournal> journal_;
  std::string reserve_refusal_;  // why no name could be reserved
};

// Nothing of a test is kept unless it ran: one cancelled on its ready screen left the
// current record as it was.
KeptTest outcome(const Station& s) {
  KeptTest kept;
  kept.end = s.stimulus.test_end;
  if (kept.end != TestEnd::not_run && kept.end != TestEnd::cancelled)
    kept.values = std::max(0, trunc_to_int32(s.records.current_record().value_count()));
  return kept;
}

}  // namespace

int16_t run_and_keep_test(Station& s, KeptTest& kept, const pc::FileSyscalls& sys) {
  KeepingObserver observer(s, sys);
  s.stimulus.test_end = TestEnd::not_run;
  try {
    const ScopedValue<TrialObserver*> observing(s.stimulus.observer, &observer);
    run_test(s);
  } catch (...) {
    // Asked to stop during the test: what it measured is kept all the same.
    kept = outcome(s);
    if (kept.end != TestEnd::not_run && kept.end != TestEnd::cancelled) kept.end = TestEnd::stopped;
    observer.finish(kept);
    throw;
  }
  kept = outcome(s);
  observer.finish(kept);
  if (!kept.failure.empty() || kept.journal_loss.any()) bell(s);
  return 0;
}

}  // namespace vfs
