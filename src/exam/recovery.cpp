/*
 * Plans how to finish an exam that a station left unfinished, from what was found beside its
 * record: the journal's text, the record file and temporary save files. Name parsers pick out exam
 * files by their eight-digit base. record_fault checks a record's bytes, record_from_journal
 * rebuilds a record from the journal's first line and entry trials, and agrees_with_journal
 * compares the two. plan_exam_recovery turns these into ordered steps and one sentence saying what
 * was done; the code here opens and writes no file itself.
 */
#include "exam/recovery.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "exam/journal_beside.h"
#include "exam/trial_journal.h"
#include "records/record_slot.h"

namespace vfs {

namespace {

constexpr std::string_view kRecordExtension = ".OP4";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kBaseLength = 8;

// Case is compared byte by byte through tolower, so ".op4" matches ".OP4"; the sizes are checked
// first because std::equal reads as many characters of b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The base name when `name` is eight digits and the extension (any case).
std::optional<std::string> base_with(std::string_view name, std::string_view extension) {
  // With ".OP4" only 12-character names can pass: "12345678.op4" gives "12345678", while
  // "1234567a.OP4" gives nothing.
  if (name.size() != kBaseLength + extension.size()) return std::nullopt;
  if (!all_digits(name.substr(0, kBaseLength)) || !same_ignoring_case(name.substr(kBaseLength), extension))
    return std::nullopt;
  return std::string(name.substr(0, kBaseLength));
}

template <typename T>
std::optional<T> in_range(std::optional<int64_t> n) {
  // Nothing for a missing value or one outside T: 40000 is refused for int16_t rather than wrapped
  // by the cast.
  if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(*n);
}

int value_count_of(std::string_view record) {
  RecordSlot slot;
  // At most a slot's bytes are copied, so a string longer than a slot cannot overrun it.
  std::copy_n(record.begin(), std::min(record.size(), slot.bytes.size()), slot.bytes.begin());
  return static_cast<int>(slot.value_count());
}

std::string entries_text(int values) {
  // Three values make an entry: 6 values give "2 entries" and 3 give "1 entry".
  const int entries = values / 3;
  return std::to_string(entries) + (entries == 1 ? " entry" : " entries");
}

// Whether every 12-byte entry of `part` is among those of `whole`, in order.
bool entries_among(std::string_view part, std::string_view whole) {
  std::size_t at = kHeaderBytes;
  for (std::size_t k = kHeaderBytes; k + kEntryBytes <= part.size(); k += kEntryBytes) {
    // `at` only moves forward, so order is kept, and each match uses up one entry of `whole`. With
    // part A,C and whole A,B,C the scan skips B and agrees; with part C,A it runs off the end and
    // fails.
    while (at + kEntryBytes <= whole.size() && whole.substr(at, kEntryBytes) != part.substr(k, kEntryBytes))
      at += kEntryBytes;
    if (at + kEntryBytes > whole.size()) return false;
    at += kEntryBytes;
  }
  return true;
}

// Whether a temporary's record agrees with the journal: the same bytes as the record
// the journal tells; where the journal lost lines, the same header codes and every
// entry it tells among the record's. A journal that tells no record has nothing to say.
bool agrees_with_journal(std::string_view record, const ExamJournal* journal) {
  if (!journal) return true;
  std::string why;
  const auto told = record_from_journal(*journal, why);
  // A journal that can rebuild no record cannot disagree; one that rebuilds these exact bytes
  // agrees.
  if (!told || *told == record) return true;
  // With no trials skipped, the journal tells every entry, so any difference is disagreement.
  if (journal->skipped_trials().empty()) return false;
  // Bytes 4 onward of the header are compared, leaving out the value count, which differs when the
  // journal lost entries.
  const std::size_t codes = kHeaderBytes - 4;  // the header less its value count
  return told->compare(4, codes, record, 4, codes) == 0 && entries_among(*told, record);
}

std::string folder_of(std::string_view dos_path) {
  const std::size_t cut = dos_path.rfind('\\');
  // Keeps everything up to and including the last backslash: RECORDS\01020003.OP4 gives RECORDS\,
  // and a path without one gives an empty folder.
  return std::string(cut == std::string_view::npos ? std::string_view() : dos_path.substr(0, cut + 1));
}

// The last line of a journal that recovery completes; the trials it skipped named lost.
RecoveryStep end_step(const ExamJournal& journal, std::string_view text, int values, std::string_view record_path,
                      std::string_view why) {
  // The step carries the length of the text's whole lines, the point just after its last line end.
  const std::vector<int64_t> skipped = journal.skipped_trials();
  return {RecoveryAction::end_journal,
          {},
          journal_end_line("recovered", values, record_path, why, skipped),
          whole_lines_length(text)};
}

}  // namespace

std::optional<std::string> exam_base_of_journal(std::string_view name) { return base_with(name, kJournalExtension); }

std::optional<std::string> exam_base_of_record(std::string_view name) { return base_with(name, kRecordExtension); }

std::optional<RecordTemporary> record_temporary(std::string_view name) {
  // .MMDDNNNN.OP4.<pid>.<n>.tmp
  if (name.size() < 1 + kBaseLength + kRecordExtension.size() + kTemporaryEnd.size() || name[0] != '.') {
    return std::nullopt;
  }
  const auto base = exam_base_of_record(name.substr(1, kBaseLength + kRecordExtension.size()));
  if (!base) return std::nullopt;
  std::string_view rest = name.substr(1 + kBaseLength + kRecordExtension.size());
  // What follows the record name must begin with a dot and be longer than ".tmp", so ".tmp"
  // straight after the name fails.
  if (rest.size() <= kTemporaryEnd.size() || rest.substr(rest.size() - kTemporaryEnd.size()) != kTemporaryEnd ||
      rest[0] != '.') {
    return std::nullopt;
  }
  rest = rest.substr(1, rest.size() - 1 - kTemporaryEnd.size());  // <pid>.<n>
  const std::size_t dot = rest.find('.');
  // Both numbers must be all digits, but only the pid is kept.
  if (dot == std::string_view::npos || !all_digits(rest.substr(0, dot)) || !all_digits(rest.substr(dot + 1))) {
    return std::nullopt;
  }
  RecordTemporary t{*base, 0};
  // A pid too large for its type makes from_chars fail, and the name is refused.
  const auto [stop, ec] = std::from_chars(rest.data(), rest.data() + dot, t.pid);
  if (ec != std::errc{} || stop != rest.data() + dot) return std::nullopt;
  return t;
}

std::string record_fault(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return "shorter than a record's header";
  if (bytes.size() > kSlotBytes) return "longer than any record";
  RecordSlot slot;
  // The copy fits because a longer size was already refused above.
  std::copy(bytes.begin(), bytes.end(), slot.bytes.begin());
  const float count = slot.value_count();
  // The float count must be a whole multiple of 3 from 3 to kMaxCells; NaN fails the first
  // comparison and is refused with the rest.
  if (!(count >= 3.0f && count <= static_cast<float>(kMaxCells)) || count != std::floor(count) ||
      static_cast<int>(count) % 3 != 0) {
    return "its value count is no count of entries";
  }
  if (static_cast<int64_t>(bytes.size()) != record_file_length(static_cast<int64_t>(count)))
    return "its length is not what its value count says";
  for (std::size_t k = 0; k < static_cast<std::size_t>(count) / 3; ++k) {
    // The first bad entry is named from 1: levels 0 to 3 only, and values and times must be
    // finite.
    if (slot.entry_level(k) < 0 || slot.entry_level(k) > 3) return "entry " + std::to_string(k + 1) + ": no level";
    if (!std::isfinite(slot.entry_value(k)) || !std::isfinite(slot.entry_time_s(k)))
      return "entry " + std::to_string(k + 1) + ": not a number";
  }
  return {};
}

std::optional<std::string> record_from_journal(const ExamJournal& journal, std::string& why) {
  if (!journal.header) {
    why = "it has no first line";
    return std::nullopt;
  }
  const JournalHeader& h = *journal.header;
  // Each code must be present and fit its field in the record; any one missing stops the rebuild.
  const auto preset = in_range<int16_t>(h.preset);
  const auto test_mode = in_range<int16_t>(h.test_mode);
  const auto outer = in_range<int32_t>(h.outer_ring_code);
  const auto inner = in_range<int32_t>(h.inner_ring_code);
  if (!preset || !test_mode || !outer || !inner || !h.interval_code || !h.stimulus_code) {
    why = "its first line lacks the record's codes";
    return std::nullopt;
  }
  const std::vector<const JournalTrial*> entries = journal.entry_trials();
  if (entries.empty()) {
    why = "no trial stored an entry";
    return std::nullopt;
  }
  if (entries.size() > RecordSlot::kMaxEntries) {
    why = "its trials stored more entries than a record holds";
    return std::nullopt;
  }
  // As the test writes its record: the header at set-up, each entry as its trial ends.
  RecordSlot slot;
  // Three values per entry: 4 entry trials give a value count of 12.
  const auto cells = entries.size() * 3;
  slot.set_value_count(static_cast<float>(cells));
  // A nonzero preset is stored negated, otherwise the test mode: preset 2 gives -2, while preset 0
  // with mode 5 gives 5.
  slot.set_test_code(*preset != 0 ? -static_cast<float>(*preset) : static_cast<float>(*test_mode));
  slot.set_interval_code(*h.interval_code);
  slot.set_stimulus_code(*h.stimulus_code);
  slot.set_outer_ring_code(*outer);
  slot.set_inner_ring_code(*inner);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const JournalTrial& t = *entries[k];
    const auto point = in_range<int16_t>(t.point);
    const auto level = in_range<int16_t>(t.level);
    if (!point || !level || !t.time_s) {
      why = "trial " + std::to_string(t.trial) + " cannot be an entry";
      return std::nullopt;
    }
    slot.set_entry_time_s(k, *t.time_s);
    // entry_trials returns only trials that stored an entry, so their value is present.
    slot.set_entry_value(k, *t.value);
    slot.set_entry_point(k, *point);
    slot.set_entry_level(k, *level);
  }
  return record_file_bytes(slot, cells);
}

std::size_t whole_lines_length(std::string_view text) {
  // "a\nb" gives 2, and text with no line end gives 0.
  const std::size_t last = text.rfind('\n');
  return last == std::string_view::npos ? 0 : last + 1;
}

ExamRecovery plan_exam_recovery(const FoundExam& found) {
  ExamRecovery plan;
  // A running station's exam: its journal held, or its record being saved.
  if (found.journal_in_use) return plan;
  for (const FoundTemporary& t : found.temporaries)
    if (t.writer_alive) return plan;
  const std::string journal_path = folder_of(found.record_path) + found.journal_name;
  std::optional<ExamJournal> journal;
  // TrialGaps::taken, because a killed test's journal has no last line to name its lost trials.
  if (found.journal) journal = read_journal(*found.journal, TrialGaps::taken);

  // The temporaries first: one that holds the record may give the exam its record.
  EntryFound record = found.record;
  std::string record_bytes = found.record_bytes;
  bool temporary_removed = false;
  // Only the first temporary that is a sound record agreeing with the journal is taken, and only
  // while no record file exists; every other temporary is removed.
  for (const FoundTemporary& t : found.temporaries) {
    if (record == EntryFound::none && record_fault(t.bytes).empty() &&
        agrees_with_journal(t.bytes, journal ? &*journal : nullptr)) {
      plan.steps.push_back({RecoveryAction::give_temporary_the_name, t.name, {}, 0});
      record = EntryFound::file;
      record_bytes = t.bytes;
      plan.record_recovered = true;
      plan.said =
          "recovered " + found.record_path + " (" + entries_text(value_count_of(t.bytes)) + ") from an unfinished save";
    } else {
      plan.steps.push_back({RecoveryAction::remove_temporary, t.name, {}, 0});
      temporary_removed = true;
    }
  }
  if (temporary_removed && plan.said.empty()) plan.said = "removed an unfinished save of " + found.record_path;
  // Without a journal, or with one that already has its last line, only the temporaries needed
  // handling.
  if (!journal || journal->end) return plan;

  const std::string& text = *found.journal;
  // An empty text, or a journal read without damage and with no trial lines; a damaged non-empty
  // text with no trials does not count here.
  const bool no_trials = journal->trials.empty() && (text.empty() || journal->damage.empty());
  if (no_trials && record == EntryFound::none) {
    plan.steps.push_back({RecoveryAction::remove_journal, {}, {}, 0});
    plan.said = "removed " + journal_path + ", a test killed before its first trial";
    return plan;
  }
  // A journal with no first line and no trials is left untouched while a record is beside it.
  if (no_trials && !journal->header) return plan;  // nothing in it, its record beside it
  if (!journal->damage.empty()) {
    plan.said = "left " + journal_path + " as it is: " + journal->damage;
    return plan;
  }
  if (record == EntryFound::file) {
    // The count comes from the record when it is sound, otherwise three per entry trial of the
    // journal.
    const int values = record_fault(record_bytes).empty() ? value_count_of(record_bytes)
                                                          : static_cast<int>(journal->entry_trials().size() * 3);
    plan.steps.push_back(end_step(*journal, text, values, found.record_path, {}));
    // A message about a recovered temporary stays, unless a temporary was also removed, in which
    // case this message replaces it.
    if (plan.said.empty() || temporary_removed) {
      plan.said = "ended the journal of " + found.record_path + ", whose record was saved";
    }
    return plan;
  }
  if (record == EntryFound::other) {
    plan.said = "could not recover " + found.record_path + ": its name is taken by something that is no file";
    return plan;
  }
  std::string why;
  // Three outcomes: a rebuilt record is written before the end line that names it; a journal with
  // no entries is ended with why and no record path; entries that cannot be rebuilt leave the
  // journal open with only a message.
  if (const auto bytes = record_from_journal(*journal, why)) {
    const int values = value_count_of(*bytes);
    plan.steps.push_back({RecoveryAction::write_record, {}, *bytes, 0});
    plan.steps.push_back(end_step(*journal, text, values, found.record_path, {}));
    plan.record_recovered = true;
    plan.said = "recovered " + found.record_path + " (" + entries_text(values) + ") from its journal";
  } else if (journal->entry_trials().empty()) {
    plan.steps.push_back(end_step(*journal, text, 0, {}, why));
    plan.said = "ended " + journal_path + ": " + why;
  } else {
    plan.said = "could not recover " + found.record_path + " from its journal: " + why;
  }
  return plan;
}

}  // namespace vfs
