// Reading an exam's trial journal (exam/trial_journal.h writes it) back into a value:
// its first line (what the test was), its trial lines and its last line (how the test
// ended). A journal is read as far as it is whole, never with an exception:
//   - a missing last line (the test never ended, or the journal stopped being written)
//     leaves `end` empty;
//   - a last line without its line end that is no JSON (a crash while it was written) is
//     left out and `cut_short` says so;
//   - the first line that is no journal line (not JSON, a member of the wrong kind, a
//     trial out of turn, a line after the last, a format newer than this reader's) ends
//     the reading there: `damage` says which line and why, the lines before it are read.
// Trials are numbered upwards. A trial number skipped is a line the writer lost (a full
// disk): it is taken when the last line names that trial lost ("journal_lost"); else the
// skip is out of turn, damage like any other. A killed test's journal has no last line
// to name its gaps; the recovery at start reads it with TrialGaps::taken.
// A member that an older journal lacks reads as nothing (or empty, or 0); one that this
// reader does not know is passed over (the test settings are kept for people to read).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vfs {

// Whom an operator's test examined, as its first line names them; the tour's tests name
// no one. Members the line leaves null read as nothing.
struct JournalSubject {
  std::string id;
  std::optional<std::string> family_name;
  std::optional<std::string> given_name;
  std::optional<std::string> birth_date;  // YYYY-MM-DD
  std::optional<int64_t> age_years;       // at the test's date
  std::optional<std::string> note;
};

// The first line.
struct JournalHeader {
  int64_t format = 0;  // 0: a journal from before the format member (the same lines)
  std::string version;
  std::string record;  // where the record was to go (a DOS path)
  std::optional<int64_t> preset;
  std::optional<int64_t> test_mode;
  std::optional<int64_t> seed;
  std::optional<int64_t> calendar_seconds;
  std::string calendar_time;  // the start, ISO 8601 local time with its offset
  std::string frontend;
  std::optional<int64_t> presentations;
  std::optional<bool> full_length;
  // The record header's codes, as the test wrote them (a record is rebuilt from these).
  std::optional<int64_t> levels;
  std::optional<int64_t> points;
  std::optional<int64_t> outer_ring_code;
  std::optional<int64_t> inner_ring_code;
  std::optional<float> stimulus_code;
  std::optional<float> interval_code;
  // One moment on both clocks: the monotonic stamp and the UTC time (ISO 8601) it fell on.
  std::optional<int64_t> clock_ns;
  std::string utc_time;
  // What turns the values into physics, as in force for the test.
  std::vector<std::array<float, 4>> luminance;  // the luminance table, one row per monitor unit
  std::vector<int64_t> test_palette;            // red + 256 x green + 65536 x blue
  std::vector<float> params;                    // the parameter block
  std::optional<JournalSubject> subject;        // nothing: a tour's test or an older journal
  std::optional<std::string> eye;               // "right", "left" or "both"; nothing: not named
};

struct JournalRampStep {
  int64_t due_ns = 0;
  std::optional<int64_t> presented_ns;
};

// One trial line. Times are nanoseconds on the station's monotonic clock.
struct JournalTrial {
  int64_t trial = 0;  // from 1
  int64_t point = 0;
  int64_t level = 0;
  std::optional<int64_t> interval_ns;
  std::optional<int64_t> waited_ns;
  std::optional<int64_t> onset_ns;
  std::vector<JournalRampStep> ramp_steps;
  int64_t key = 0;  // the key code; 0 for none
  std::optional<int64_t> key_ns;
  std::optional<int64_t> response_value;
  std::optional<float> value;  // what the record entry stored; nothing: the trial stored no entry
  std::optional<float> time_s;
  std::string ended;  // "key", "timeout" or "esc"

  // From the stimulus onset to the key, key_ns - onset_ns; nothing without both.
  std::optional<int64_t> reaction_ns() const;
};

// The last line.
struct JournalEnd {
  std::string end;  // "complete", "record full", "abandoned", "demonstration", "stopped"
  int64_t values = 0;
  int64_t entries = 0;
  std::optional<std::string> record;  // nothing: no record was written (`why` says why)
  std::string why;
  std::vector<int64_t> lost;  // the trials whose lines the writer could not write
  std::string lost_why;       // the first failure's reason
  // When the test ended, on both clocks, and how long it took from the first line
  // (nothing in older journals and in one that recovery ended).
  std::optional<int64_t> clock_ns;
  std::string utc_time;
  std::optional<int64_t> duration_ns;
};

struct ExamJournal {
  std::optional<JournalHeader> header;  // nothing: the text begins with no journal's first line
  std::vector<JournalTrial> trials;
  std::optional<JournalEnd> end;
  bool cut_short = false;
  std::string damage;  // "line N: why"; empty when every line was read

  // The trials that stored a record entry, in order.
  std::vector<const JournalTrial*> entry_trials() const;
  // The trial numbers skipped between the trial lines read, ascending.
  std::vector<int64_t> skipped_trials() const;
};

// How trial numbers skipped are read.
enum class TrialGaps {
  named,  // taken where the last line names them lost; else the first is damage
  taken,  // taken as lines lost (a journal without its last line, at recovery)
};

ExamJournal read_journal(std::string_view text, TrialGaps gaps = TrialGaps::named);

// A journal file is read up to this size (exam/bounded_read.h), far more than 168
// trials with all their ramp steps take; a longer file is damaged as a whole.
inline constexpr std::size_t kJournalReadLimit = std::size_t{4} << 20;

// The journal in the file; nothing when the file cannot be read.
std::optional<ExamJournal> read_journal_file(const std::filesystem::path& file);

}  // namespace vfs
