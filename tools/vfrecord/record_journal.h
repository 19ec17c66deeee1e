// What vfrecord adds to a record from the trial journal beside it (exam/journal_beside.h):
// for the test its start (the journal's calendar_time) and how it ended, for each entry
// its trial's stimulus onset, key and reaction time, and whom and which eye it examined. A journal that cannot be read,
// is damaged or does not agree with the record (exam/journal_match.h) is named but not used: its columns stay empty,
// and a note says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exam/journal_reader.h"
#include "record_fields.h"

namespace vfrecord {

struct EntryFromJournal {
  std::optional<int64_t> onset_ns;
  int64_t key = 0;  // the key code; 0 for none
  std::optional<int64_t> reaction_ns;
};

struct RecordJournal {
  std::filesystem::path path;
  bool used = false;
  std::string started;                         // ISO 8601 local time; empty when unknown
  std::optional<std::string> ended;            // nothing: the journal has no last line
  std::vector<EntryFromJournal> entries;       // one per record entry, when used
  std::optional<vfs::JournalSubject> subject;  // whom the test examined, when used and named
  std::optional<std::string> eye;
};

// The journal beside the record file, or nothing when there is none; `note` says why
// one that is there is not used (empty when it is).
std::optional<RecordJournal> record_journal(const std::filesystem::path& record, const RecordFields& fields,
                                            std::string& note);

// Nanoseconds as milliseconds, exactly: "237", "236.999999", "-0.5".
std::string millis_text(int64_t nanos);

}  // namespace vfrecord
