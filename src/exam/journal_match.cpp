/*
 * Pairs each entry of a record with the journal trial that stored it, checking that the number of
 * such trials and each one's point and level agree with the record. The first disagreement is
 * described in `why`, and then nothing is returned.
 */
#include "exam/journal_match.h"

namespace vfs {

namespace {

std::string place_text(int64_t point, int64_t level) {
  return "point " + std::to_string(point) + " level " + std::to_string(level);
}

}  // namespace

std::optional<std::vector<const JournalTrial*>> trials_of_entries(const ExamJournal& journal,
                                                                  std::span<const EntryPlace> entries,
                                                                  std::string& why) {
  // Only trials with a value count as stored entries; the pointers point into journal.trials and
  // are valid only while the journal lives and its trials are unchanged.
  std::vector<const JournalTrial*> trials = journal.entry_trials();
  // A count mismatch is refused before any pairing, so a lost or extra trial line can never shift
  // entries onto the wrong trials.
  if (trials.size() != entries.size()) {
    why = "its trials stored " + std::to_string(trials.size()) + " entries, the record holds " +
          std::to_string(entries.size());
    return std::nullopt;
  }
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const JournalTrial& t = *trials[k];
    // Entries are numbered from 1 in the message; for example "entry 3 is point 12 level 5, trial
    // 7 point 12 level 6".
    if (t.point != entries[k].point || t.level != entries[k].level) {
      why = "entry " + std::to_string(k + 1) + " is " + place_text(entries[k].point, entries[k].level) + ", trial " +
            std::to_string(t.trial) + " " + place_text(t.point, t.level);
      return std::nullopt;
    }
  }
  return trials;
}

}  // namespace vfs
