#include "instrument/kept_test.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/conversions.h"
#include "base/scoped_value.h"
#include "base/wait_key.h"
#include "exam/index_kept_exam.h"
#include "exam/kept_record.h"
#include "exam/trial_journal.h"
#include "exam/unwritten_record.h"
#include "instrument/keep_rule.h"
#include "instrument/kept_files.h"
#include "instrument/kept_name.h"
#include "instrument/status_texts.h"
#include "instrument/test_reservation.h"
#include "station.h"
#include "stimulus/run_test.h"
#include "stimulus/test_duration.h"

namespace vfs {

namespace {

// Journals a test's trials under a name: the one an operator's test reserved before it
// began, or, for the tour's, one reserved once the test is to be kept (keep_rule.h), at
// its first answer; the trials before it are written then. A test that is not kept
// leaves nothing in RECORDS.
class KeepingObserver : public TrialObserver {
 public:
  KeepingObserver(Station& s, const pc::FileSyscalls& sys, std::optional<KeptName> reserved,
                  std::optional<SubjectAndEye> who)
      : s_(s),
        sys_(sys),
        full_length_(!s.stimulus.length.demonstration),
        operator_test_(reserved.has_value()),
        reserved_(std::move(reserved)),
        who_(std::move(who)) {}

  void test_prepared(const Station& s) override {
    start_ = journal_moment(s);
    if (!reserved_) return;
    KeptName name = std::move(*reserved_);
    reserved_.reset();
    begin_journal(std::move(name));
  }
  void trial_ended(const Station& s, const TrialReport& report) override {
    if (report.outcome.ended() == TrialEnd::key) ++answered_;
    if (!journal_) {
      unwritten_.push_back(report);
      if (!reserve_tried_ && keeps_test(full_length_, answered_)) reserve_now();
      return;
    }
    journal_->trial_ended(s, report);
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

  // Writes the record of a kept test that left entries and the journal's last line.
  void finish(KeptTest& kept) {
    kept.answered = answered_;
    if (reserved_) release_unused_name();
    if (!keeps_test(full_length_, answered_)) {
      kept.left_unkept = true;
      return;
    }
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
    const bool no_entry = kept.record_path.empty() && kept.failure.empty();
    journal_->test_ended(s_, kept.end, kept.values, kept.record_path,
                         no_entry ? why_no_record(kept.end, !s_.stimulus.length.demonstration) : kept.failure);
    kept.journal_fault = journal_->fault();
    kept.journal_loss = journal_->loss();
    if (operator_test_) kept.index_fault = index_exam();
  }

 private:
  void begin_journal(KeptName name) {
    base_ = name.base;
    journal_.emplace(std::move(name.journal), kept_path(*base_, kKeptRecordExtension), name.journal_error, who_);
    journal_->test_prepared(s_, start_);
  }
  // The operator's exams go into the index of exams once their files are kept; the
  // tour's stay anonymous and out of it, its RECORDS as it always was.
  std::string index_exam() const {
    const auto records = s_.pc.dos().resolve(kRecordsFolder);
    const auto journal = s_.pc.dos().resolve(kept_path(*base_, kJournalExtension));
    if (!records || !journal) return std::string(kRecordsFolder) + " cannot be found";
    return index_kept_exam(*records, kept_path(*base_, kKeptRecordExtension), *journal);
  }
  // A test that never got as far as its set-up (no graphics mode) leaves no empty
  // journal under the name reserved for it.
  void release_unused_name() {
    const std::string journal = kept_path(reserved_->base, kJournalExtension);
    reserved_->journal.reset();
    if (const auto file = s_.pc.dos().resolve(journal)) sys_.unlink(file->c_str());
    reserved_.reset();
  }
  // The tour's test, once kept: its name, its first line and the trials so far.
  void reserve_now() {
    reserve_tried_ = true;
    auto name = reserve_kept_name(s_, reserve_refusal_, sys_);
    if (!name) return;
    begin_journal(std::move(*name));
    for (const TrialReport& report : unwritten_) journal_->trial_ended(s_, report);
    unwritten_.clear();
  }

  Station& s_;
  const pc::FileSyscalls& sys_;
  const bool full_length_;
  const bool operator_test_;  // its name was reserved before it began
  std::optional<KeptName> reserved_;
  std::optional<SubjectAndEye> who_;  // the operator's test's; the tour's has none
  JournalMoment start_;               // when the test was set up
  int answered_ = 0;
  bool reserve_tried_ = false;
  std::vector<TrialReport> unwritten_;  // the tour's trials before its name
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

// The bell, the reason beside the screen and on the status line; no test.
void refuse(Station& s, KeptTest& kept, const std::string& why) {
  kept = KeptTest{};
  kept.refusal = why;
  bell(s);
  s.pc.host().say("vfstation: test not started: " + why);
}

}  // namespace

int16_t run_and_keep_test(Station& s, KeptTest& kept, const pc::FileSyscalls& sys, std::optional<SubjectAndEye> who) {
  std::optional<KeptName> reserved;
  if (!s.stimulus.length.demonstration) {
    TestReservation reservation = reserve_before_test(s, estimate_test_duration(s).trials, sys);
    if (!reservation.name) {
      refuse(s, kept, reservation.refusal);
      return 0;
    }
    reserved = std::move(reservation.name);
  }
  if (s.stimulus.length.demonstration) who.reset();  // the tour's tests stay anonymous
  KeepingObserver observer(s, sys, std::move(reserved), std::move(who));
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
