#include "instrument/status_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "exam/trial_journal.h"
#include "instrument/status_row.h"

namespace vfs {

namespace {

// Shorter words for the reasons a journal line is lost, for a status row that has no
// room for the system's text.
struct ShortReason {
  int error;
  const char* words;
  const char* symbol;
};
constexpr std::array<ShortReason, 6> kShortReasons = {{
    {ENOSPC, "disk full", "ENOSPC"},
    {EFBIG, "file too large", "EFBIG"},
    {EDQUOT, "quota full", "EDQUOT"},
    {EIO, "I/O error", "EIO"},
    {EROFS, "read-only disk", "EROFS"},
    {EACCES, "no access", "EACCES"},
}};

// The reason in parentheses in at most `room` characters: the system's text, else
// shorter words, else its symbol; nothing when none fits.
std::string reason_within(const JournalLoss& loss, std::size_t room) {
  std::vector<std::string> ways = {loss.why};
  for (const ShortReason& r : kShortReasons)
    if (r.error == loss.error) ways.insert(ways.end(), {r.words, r.symbol});
  for (const std::string& way : ways)
    if (!way.empty() && way.size() + 3 <= room) return " (" + way + ")";
  return {};
}

// What the journal lost, from the lead of the line: "Journal incomplete: trials 19-30 lost".
std::string loss_lead(const JournalLoss& loss) {
  if (loss.no_file) return "Journal not made";
  if (loss.first_line) return "Journal lost";
  std::string lost;
  if (!loss.trials.empty()) lost = (loss.trials.size() == 1 ? "trial " : "trials ") + trial_ranges(loss.trials);
  if (loss.last_line) lost += lost.empty() ? "its end" : " and end";
  return "Journal incomplete: " + lost + " lost";
}

// Where the test's record went, behind the loss: "; record RECORDS\12130001.OP4", or
// without the word where that does not fit.
std::string record_tail(const KeptTest& kept, std::size_t room) {
  if (!kept.record_path.empty()) {
    const std::string tail = "; record " + kept.record_path;
    return tail.size() <= room ? tail : "; " + kept.record_path;
  }
  if (!kept.failure.empty()) return "; NOT SAVED: " + kept.failure;
  return "; no values kept";
}

std::size_t room_after(std::size_t used) { return used < kStatusColumns ? kStatusColumns - used : 0; }

std::string journal_loss_status(const KeptTest& kept) {
  const std::string lead = loss_lead(kept.journal_loss);
  const std::string tail = record_tail(kept, room_after(lead.size()));
  return lead + reason_within(kept.journal_loss, room_after(lead.size() + tail.size())) + tail;
}

std::string fitted(std::string line) {
  if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  return fit_to_row(line, kStatusColumns);
}

// The exam is kept but the index missed it: the reason, cut to leave room for the remedy.
std::string index_fault_status(const std::string& why) {
  const std::string lead = "Index not updated: ";
  const std::string tail = "; run vfrecord index";
  const std::size_t room = room_after(lead.size() + tail.size());
  return lead + (why.size() <= room ? why : why.substr(0, room > 3 ? room - 3 : 0) + "...") + tail;
}

}  // namespace

std::string record_write_failure(const RecordWrite& write) {
  switch (write.result) {
    case RecordWriteResult::written: return "";
    case RecordWriteResult::empty: return "the record is empty";
    case RecordWriteResult::damaged_count: return "the record's value count is damaged";
    case RecordWriteResult::bad_name: return "the name is not a DOS name (8.3)";
    case RecordWriteResult::exists: return "a file of that name exists";
    case RecordWriteResult::failed: break;
  }
  return std::strerror(write.error);
}

std::string test_status(const KeptTest& kept) {
  if (!kept.refusal.empty()) return "Test not started: " + kept.refusal;
  if (kept.end == TestEnd::not_run) return "The test could not run (no graphics mode).";
  if (kept.end == TestEnd::cancelled) return "Test cancelled on its ready screen; nothing kept.";
  if (kept.left_unkept) return "Test " + std::string(test_end_name(kept.end)) + ", nobody answered: not kept.";
  if (kept.journal_loss.any()) return journal_loss_status(kept);
  if (!kept.index_fault.empty() && kept.failure.empty()) return index_fault_status(kept.index_fault);
  std::string line = "Test " + std::string(test_end_name(kept.end));
  line += kept.values > 0 ? " with " + std::to_string(kept.values) + " values" : ", no values kept";
  if (!kept.record_path.empty()) {
    line += "; saved as " + kept.record_path;
  } else if (!kept.failure.empty()) {
    line += "; NOT SAVED: " + kept.failure;
  } else {
    line += ".";
  }
  return line;
}

std::string trial_ranges(std::span<const int64_t> trials) {
  std::string text;
  for (std::size_t i = 0; i < trials.size();) {
    std::size_t last = i;
    while (last + 1 < trials.size() && trials[last + 1] == trials[last] + 1) ++last;
    if (!text.empty()) text += ',';
    text += std::to_string(trials[i]);
    if (last > i) text += '-' + std::to_string(trials[last]);
    i = last + 1;
  }
  return text;
}

std::string recovery_status(std::span<const RecoveredExam> done) {
  if (done.empty()) return {};
  if (done.size() == 1) return fitted(done[0].said);
  const auto records =
      std::count_if(done.begin(), done.end(), [](const RecoveredExam& e) { return e.record_recovered; });
  return fitted("At start, " + std::to_string(done.size()) + " unfinished exams: " + std::to_string(records) +
                " records recovered; each is named on stderr");
}

}  // namespace vfs
