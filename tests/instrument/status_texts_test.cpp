// The operator's status line for a test whose journal is incomplete: it leads with what
// was lost, never says "saved", and fits the status row by shortening the reason (then
// the word "record"), never the trials; the trials as ranges; and the summary of the
// recovery at start.
#include "instrument/status_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// What a journal lost: its trials, and which of its own lines.
struct Lost {
  // Numbers of the trials whose journal lines were lost.
  std::vector<int64_t> trials;
  // The journal's own opening line was lost. When both this and last_line are set, the status
  // speaks of the whole journal as lost.
  bool first_line = false;
  bool last_line = false;
  // The journal file was never made, which the status gives as "Journal not made".
  bool no_file = false;
};

// Builds a test that ended complete with 168 values and a saved record. It carries the given loss,
// with errno and its strerror text. journal_fault is set non-empty so that test_status reports the
// journal.
vfs::KeptTest kept_with(const Lost& lost, int error) {
  vfs::JournalLoss loss;
  loss.trials = lost.trials;
  loss.first_line = lost.first_line;
  loss.last_line = lost.last_line;
  loss.no_file = lost.no_file;
  vfs::KeptTest kept;
  kept.end = vfs::TestEnd::complete;
  kept.values = 168;
  kept.record_path = "RECORDS\\12130001.OP4";
  loss.error = error;
  loss.why = std::strerror(error);
  kept.journal_loss = std::move(loss);
  kept.journal_fault = "set";
  return kept;
}

// Every trial number from first to last inclusive. The result is empty when first is greater than
// last.
std::vector<int64_t> span_of(int64_t first, int64_t last) {
  std::vector<int64_t> out;
  for (int64_t n = first; n <= last; ++n) out.push_back(n);
  return out;
}

// The reason takes the longest form that fits the row: strerror text, then short words, then the
// errno symbol, then nothing. Trials 3-4 with "(disk full)" just fits. Trials 19-30 is two
// characters longer, so it falls back to "(ENOSPC)".
TEST(StatusTexts, AnIncompleteJournalLeadsAndFitsTheRow) {
  // With no record path and a failure text, NOT SAVED and the failure take the place of the
  // record.
  vfs::KeptTest not_saved = kept_with({{3, 5, 6, 7, 8, 9}}, ENOSPC);
  not_saved.record_path.clear();
  not_saved.failure = "No space left on device";
  // No record and no values: the line ends with "no values kept", which leaves room for the full
  // strerror reason.
  vfs::KeptTest no_values = kept_with({{1}}, EIO);
  no_values.record_path.clear();
  no_values.values = 0;
  // Sixteen odd trials from 101 to 131. No two are consecutive, so no range can join them.
  std::vector<int64_t> every_other;
  for (int64_t n = 101; n <= 131; n += 2) every_other.push_back(n);
  const struct {
    const char* name;
    vfs::KeptTest kept;
    std::string status;
  } cases[] = {
      {"trials, the reason as its symbol", kept_with({span_of(19, 30)}, ENOSPC),
       "Journal incomplete: trials 19-30 lost (ENOSPC); record RECORDS\\12130001.OP4"},
      {"trials, the reason in short words", kept_with({span_of(3, 4)}, ENOSPC),
       "Journal incomplete: trials 3-4 lost (disk full); record RECORDS\\12130001.OP4"},
      {"one trial", kept_with({{5}}, EFBIG), "Journal incomplete: trial 5 lost (EFBIG); record RECORDS\\12130001.OP4"},
      {"the end only, the reason in short words", kept_with({{}, false, true}, EIO),
       "Journal incomplete: its end lost (I/O error); record RECORDS\\12130001.OP4"},
      {"trials and the end, no room for a reason", kept_with({span_of(100, 168), false, true}, ENOSPC),
       "Journal incomplete: trials 100-168 and end lost; record RECORDS\\12130001.OP4"},
      {"every line", kept_with({span_of(1, 56), true, true}, ENOSPC),
       "Journal lost (No space left on device); record RECORDS\\12130001.OP4"},
      {"no journal file", kept_with({{}, false, false, true}, EACCES),
       "Journal not made (Permission denied); record RECORDS\\12130001.OP4"},
      {"the record not saved: no room for a reason", not_saved,
       "Journal incomplete: trials 3,5-9 lost; NOT SAVED: No space left on device"},
      {"no values", no_values, "Journal incomplete: trial 1 lost (Input/output error); no values kept"},
      {"many ranges: the record without its word", kept_with({every_other}, ENOSPC),
       "Journal incomplete: trials 101,103,105,107,109,111,113,115,117,119,121,123,125,127,129,131 lost; "
       "RECORDS\\12130001.OP4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string status = vfs::test_status(c.kept);
    EXPECT_EQ(status, c.status);
    // The check is case-sensitive, so "NOT SAVED" passes it, but a lowercase "saved" never appears
    // in an incomplete journal's status.
    EXPECT_EQ(status.find("saved"), std::string::npos);
    // Only the many-ranges case may exceed the row. It drops the word "record" but cannot shorten
    // the trials.
    if (std::string(c.name).rfind("many ranges", 0) != 0) {
      EXPECT_LE(status.size(), vfs::kStatusColumns);
    }
  }
  // A whole journal: the line as it always was.
  vfs::KeptTest whole = kept_with({}, 0);
  // With journal_fault empty, the loss is not reported, even though journal_loss is set.
  whole.journal_fault.clear();
  EXPECT_EQ(vfs::test_status(whole), "Test complete with 168 values; saved as RECORDS\\12130001.OP4");
}

// An exam kept whole that the index missed says so, the reason cut to fit the row; a
// journal's loss or a record not saved says more and goes first.
TEST(StatusTexts, AnIndexNotUpdatedIsSaidWithItsRemedy) {
  vfs::KeptTest kept = kept_with({}, 0);
  kept.journal_fault.clear();
  kept.index_fault = "database is locked";
  EXPECT_EQ(vfs::test_status(kept), "Index not updated: database is locked; run vfrecord index");
  // A 100-character reason is cut to 34 characters plus "...", which brings the line to exactly
  // the row's width with the remedy kept.
  kept.index_fault = std::string(100, 'x');
  const std::string cut = vfs::test_status(kept);
  EXPECT_EQ(cut.size(), vfs::kStatusColumns);
  EXPECT_EQ(cut, "Index not updated: " + std::string(34, 'x') + "...; run vfrecord index");

  // A record not saved outranks the index fault, which is then not mentioned.
  kept.record_path.clear();
  kept.failure = "disk full";
  EXPECT_EQ(vfs::test_status(kept), "Test complete with 168 values; NOT SAVED: disk full");
  const vfs::KeptTest lossy = kept_with({{3}}, ENOSPC);
  vfs::KeptTest lossy_unindexed = lossy;
  lossy_unindexed.index_fault = "database is locked";
  // A journal loss outranks the index fault too: the status is the same with or without it.
  EXPECT_EQ(vfs::test_status(lossy_unindexed), vfs::test_status(lossy));
}

// Consecutive trials join as first-last and separate items are joined by commas. Two in a row also
// join, as 9 and 10 become "9-10". An empty list gives an empty text.
TEST(StatusTexts, TrialsAsRanges) {
  const struct {
    std::vector<int64_t> trials;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{7}, "7"},
      {{19, 20, 21}, "19-21"},
      {{1, 3, 4, 5, 9, 10}, "1,3-5,9-10"},
  };
  for (const auto& c : cases) EXPECT_EQ(vfs::trial_ranges(c.trials), c.text);
}

// No exams gives an empty text. One exam gives its own text with a capital first letter. Several
// give the count of exams and the count of those flagged as recovered, here 2 of 3.
TEST(StatusTexts, TheRecoverySummary) {
  const vfs::RecoveredExam one{"recovered RECORDS\\12130003.OP4 (47 entries) from its journal", true};
  const vfs::RecoveredExam cleanup{"removed RECORDS\\12130004.jsonl, a test killed before its first trial", false};
  EXPECT_EQ(vfs::recovery_status({}), "");
  EXPECT_EQ(vfs::recovery_status(std::vector{one}), "Recovered RECORDS\\12130003.OP4 (47 entries) from its journal");
  EXPECT_EQ(vfs::recovery_status(std::vector{one, cleanup, one}),
            "At start, 3 unfinished exams: 2 records recovered; each is named on stderr");
  const vfs::RecoveredExam damaged{
      "left RECORDS\\12130005.jsonl as it is: line 3: not JSON: expected a member "
      "name at byte 11",
      false};
  // A one-exam text longer than the row is shortened to exactly the row's width.
  EXPECT_EQ(vfs::recovery_status(std::vector{damaged}).size(), vfs::kStatusColumns);
}

}  // namespace
