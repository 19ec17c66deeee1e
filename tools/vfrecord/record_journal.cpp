/*
 * Finds the trial journal beside a record and reads it. When it is undamaged, has a header and its
 * trials match the record's entries, the start, end, subject, eye and each entry's onset, key and
 * reaction time go into a RecordJournal. A journal that is found but cannot be used still gives a
 * RecordJournal with its path, used set to false and the reason in note. millis_text writes
 * nanosecond counts as exact milliseconds.
 */
#include "record_journal.h"

#include "exam/journal_beside.h"
#include "exam/journal_match.h"
#include "exam/journal_reader.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

std::vector<vfs::EntryPlace> places_of(const RecordFields& fields) {
  std::vector<vfs::EntryPlace> places;
  for (const RecordEntry& e : fields.entries) places.push_back({e.point, e.level});
  return places;
}

// Why the journal is not used, or nothing when its trials are matched to the entries.
std::optional<std::string> take_journal(const vfs::ExamJournal& journal, const RecordFields& fields,
                                        RecordJournal& out) {
  // Damage is reported first, then a missing header, and then a mismatch with the record's
  // entries.
  if (!journal.damage.empty()) return journal.damage;
  if (!journal.header) return "its first line is cut short";
  std::string why;
  const auto trials = vfs::trials_of_entries(journal, places_of(fields), why);
  if (!trials) return "does not agree with the record: " + why;
  out.used = true;
  out.started = journal.header->calendar_time;
  if (journal.end) out.ended = journal.end->end;
  out.subject = journal.header->subject;
  out.eye = journal.header->eye;
  // One trial per record entry, in the order trials_of_entries returns them.
  for (const vfs::JournalTrial* t : *trials) out.entries.push_back({t->onset_ns, t->key, t->reaction_ns()});
  return std::nullopt;
}

}  // namespace

std::optional<RecordJournal> record_journal(const std::filesystem::path& record, const RecordFields& fields,
                                            std::string& note) {
  note.clear();
  const auto path = vfs::journal_beside(record);
  if (!path) return std::nullopt;
  RecordJournal out;
  out.path = *path;
  const auto journal = vfs::read_journal_file(*path);
  // A file that cannot be read is given the reason "cannot read".
  const auto why = journal ? take_journal(*journal, fields, out) : std::optional<std::string>("cannot read");
  if (why) note = "journal " + shown_in_message(*path) + ": " + *why + "; not used";
  return out;
}

std::string millis_text(int64_t nanos) {
  const bool negative = nanos < 0;
  // In unsigned arithmetic, so that the most negative value has a magnitude too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(nanos) : static_cast<uint64_t>(nanos);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 1'000'000);
  std::string fraction = std::to_string(magnitude % 1'000'000);
  // The fraction is padded to six digits and its trailing zeros are dropped: 7 gives "0.000007",
  // 236999999 gives "236.999999", and -500000 gives "-0.5".
  fraction.insert(0, 6 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? text : text + "." + fraction;
}

}  // namespace vfrecord
