// Which trial line of a journal belongs to which entry of its record: the trials that
// stored an entry (a trial line with a stored value), in order, one for each entry. A
// journal that does not agree with the record (another number of such trials, or a
// trial at another point or level than its entry) is matched to nothing: a reader then
// shows nothing of it rather than guess.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exam/journal_reader.h"

namespace vfs {

// What the record holds of an entry that its trial line tells too.
struct EntryPlace {
  int64_t point = 0;
  int64_t level = 0;
};

// The trial of each entry, in the entries' order; nothing, with `why`, when the journal
// does not agree with the record.
std::optional<std::vector<const JournalTrial*>> trials_of_entries(const ExamJournal& journal,
                                                                  std::span<const EntryPlace> entries,
                                                                  std::string& why);

}  // namespace vfs
