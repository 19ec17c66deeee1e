// The trial journal of a test: one JSON object a line, each written and synced as it
// happens, so that a crash or a power cut loses at most the trial in progress.
//   first line  what the test is: the journal's format (kJournalFormat), program
//               version, preset, test mode, levels, points, ring codes, stimulus and
//               interval codes, seed, calendar time, front end, presentations asked, the
//               record file that will hold it; and what turns its values into physics,
//               so that it reads alone years later: one moment on both clocks (the
//               monotonic stamp and the UTC time it fell on), the luminance table, the
//               test palette, the parameter block and the test settings in force;
//               for an operator's test, the subject (its fields, absent ones null, and
//               its age in whole years at the test's local date) and the eye; the
//               tour's test has no subject and a null eye
//   trial lines one per trial as it ended: point, level, the interval drawn and the time
//               waited, the presentation stamp of the stimulus onset and of each ramp
//               step, the key and its stamp, what the entry stored, and how it ended
//   key lines   an operator's test only: every key it took, as it was taken, with the
//               trial it fell in, its stamp and what it did (the tour writes none)
//   ready line  an operator's test only, right after the first line: when its ready
//               screen was shown, the key the subject went on with, and the trials the
//               test will run
//   pause lines an operator's test only: each pause, with the trial it came before, its
//               start, its length, the key that ended it and whether the test went on
//   last line   how the test ended, whether its record file was written (and why not),
//               and when it ended on both clocks with the test's duration
// Times are nanoseconds on the station's monotonic clock (the virtual clock in a
// headless run, whose calendar is --epoch on, so that a headless journal is the same
// every run), from the program's start. Floats are in the shortest form that reads back
// to the same float, as vfrecord exports them. A line that cannot be written (a full
// disk, a file-size limit) is lost whole and the journal goes on with the next one, so
// that it resumes when there is room again: the gap shows as missing trial numbers, and
// the last line names the trials lost and the first failure's reason ("journal_lost",
// "journal_why"; only when something was lost). A first line not yet written is tried
// again before each later line, as no line may stand before it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exam/journal_loss.h"
#include "exam/subject.h"
#include "pc/append_file.h"
#include "stimulus/trial_observer.h"

namespace vfs {

struct Station;

// The layout of the journal's lines, written as "format" in its first line; a reader
// takes journals of this format and older ones (which had no "format": the same lines).
// Members added to a line leave it: a reader of this format ignores what it does not know.
inline constexpr int kJournalFormat = 1;

// One moment on both of the station's clocks, read one right after the other.
struct JournalMoment {
  int64_t clock_ns = 0;  // the monotonic stamp, as the trial lines' stamps
  int64_t utc_ns = 0;    // the calendar, nanoseconds since 1970 UTC
};
JournalMoment journal_moment(const Station& s);

// When a test ended, and how long it took from its first line.
struct JournalEndTime {
  JournalMoment at;
  int64_t duration_ns = 0;
};

// The first line, once the test is set up at `start`; record_path is where its record
// will go; `who` is the operator's subject and eye (nothing for the tour's test).
std::string journal_header_line(const Station& s, std::string_view record_path, const JournalMoment& start,
                                const std::optional<SubjectAndEye>& who = std::nullopt);
// {"id":"P0001","family_name":null,...,"age_years":66,"note":null}: the age at the local
// calendar date of `calendar_seconds`, null without a birth date (or one after it).
std::string journal_subject_object(const Subject& subject, int64_t calendar_seconds);
std::string journal_trial_line(const TrialReport& report);
// {"key_event":{"trial":5,"key":32,"key_ns":...,"did":"answered"}}; an extended key
// writes "key":0 and its "scan" code.
std::string journal_key_line(const KeyReport& report);
// {"ready":{"shown_ns":...,"key":32,"key_ns":...,"trials":168}}
std::string journal_ready_line(const ReadyReport& report);
// {"pause":{"trial":6,"start_ns":...,"length_ns":...,"key":32,"key_ns":...,"ended":"resumed"}}
// ("ended":"esc" when Esc or F10 ended the test in it).
std::string journal_pause_line(const PauseReport& report);
// The last line: `record_path` empty when no record was written (`why` then says why);
// the trials lost and why, when any were (a reason not known is left out); when the
// test ended, where that is known (a journal that recovery ends knows no time).
std::string journal_end_line(std::string_view end_name, int values, std::string_view record_path, std::string_view why,
                             std::span<const int64_t> lost_trials = {}, std::string_view lost_why = {},
                             const std::optional<JournalEndTime>& time = std::nullopt);
std::string journal_end_line(TestEnd end, int values, std::string_view record_path, std::string_view why,
                             std::span<const int64_t> lost_trials = {}, std::string_view lost_why = {},
                             const std::optional<JournalEndTime>& time = std::nullopt);

// The name of an ending, as the journal and the operator's status line write it.
std::string_view test_end_name(TestEnd end);

// The observer that writes the first and the trial lines into a journal file, and the
// last line when told how the test ended.
class TrialJournal : public TrialObserver {
 public:
  // `file` is null when the journal could not be made; `error` (errno) then says why.
  TrialJournal(std::unique_ptr<pc::AppendFile> file, std::string record_path, int error = 0,
               std::optional<SubjectAndEye> who = std::nullopt);

  void test_prepared(const Station& s) override;
  // The same, for a journal begun after its test started (the tour's, at its first
  // answer): its first line still says when the test was set up.
  void test_prepared(const Station& s, const JournalMoment& start);
  void trial_ended(const Station& s, const TrialReport& report) override;
  void key_taken(const Station& s, const KeyReport& report) override;
  void ready_taken(const Station& s, const ReadyReport& report) override;
  void paused(const Station& s, const PauseReport& report) override;
  // The last line; the test's end is read from the station's clocks.
  void test_ended(const Station& s, TestEnd end, int values, std::string_view saved_record, std::string_view why);
  // False once a line could not be written (or there was no file to write it to).
  bool intact() const { return fault_.empty(); }
  // The first failure ("trial 5 not written (No space left on device)", "no journal file
  // (Permission denied)"); empty while the journal is intact.
  const std::string& fault() const { return fault_; }
  // Every line lost so far; a first line still unwritten counts once the test has ended.
  const JournalLoss& loss() const { return loss_; }

 private:
  // Writes the first line if it is still due, then the line; false, with the fault
  // noted, when the line is lost.
  bool write(std::string_view what, const std::string& line);
  // One line into the file; false, with the first failure's reason noted, when it is not.
  bool append(const std::string& line);
  std::unique_ptr<pc::AppendFile> file_;
  std::string record_path_;
  std::optional<SubjectAndEye> who_;
  std::string header_;   // the first line
  JournalMoment start_;  // when it was made
  bool header_written_ = false;
  std::string fault_;
  JournalLoss loss_;
};

}  // namespace vfs
