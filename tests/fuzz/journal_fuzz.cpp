// Fuzz target: any bytes as a trial journal. The reader must not crash or throw; the
// trials it gives are numbered upwards, every number skipped named lost by the last line,
// and the entry trials are those that stored a value; without a first line there is
// nothing else; and the text up to its last line end reads as the same journal, less at
// most the unterminated line the whole text had (or, where that line was the last line
// naming the skipped trials, the trials from the first skip on).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exam/journal_reader.h"
#include "require.h"

using fuzzing::require;

namespace {

bool same_trial(const vfs::JournalTrial& a, const vfs::JournalTrial& b) {
  return a.trial == b.trial && a.point == b.point && a.level == b.level && a.onset_ns == b.onset_ns &&
         a.key_ns == b.key_ns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vfs::ExamJournal journal = vfs::read_journal(text);
  int64_t last = 0;
  for (const vfs::JournalTrial& t : journal.trials) {
    require(t.trial > last);
    last = t.trial;
  }
  const std::vector<int64_t> skipped = journal.skipped_trials();
  for (const int64_t trial : skipped)
    require(journal.end && std::find(journal.end->lost.begin(), journal.end->lost.end(), trial) !=
                               journal.end->lost.end());
  for (const vfs::JournalTrial* t : journal.entry_trials()) require(t->value.has_value());
  if (!journal.header) require(journal.trials.empty() && !journal.end);
  require(!journal.cut_short || journal.damage.empty());

  const std::size_t whole = text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
  if (whole == size) return 0;
  const vfs::ExamJournal lines = vfs::read_journal(text.substr(0, whole));
  require(!lines.cut_short);
  require(lines.trials.size() <= journal.trials.size());
  if (skipped.empty()) require(journal.trials.size() <= lines.trials.size() + 1);
  for (std::size_t i = 0; i < lines.trials.size(); ++i) require(same_trial(lines.trials[i], journal.trials[i]));
  return 0;
}
