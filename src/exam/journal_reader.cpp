/*
 * Reads a trial journal, one JSON object per line. read_journal splits the text into lines, parses
 * each, and hands it to take_line, which takes the header first, then trial lines in rising
 * number, skips key, ready and pause lines, and takes the end line last. LineReader pulls each
 * member in the kind expected and keeps only the first fault. The first bad line stops reading and
 * is recorded as `damage` with its line number. A gap in trial numbers that the end line does not
 * name as lost can cut the journal back to the gap, and read_journal_file reads at most one byte
 * past the limit.
 */
#include "exam/journal_reader.h"

#include <algorithm>

#include "exam/bounded_read.h"
#include "exam/trial_journal.h"
#include "pc/json_value.h"

namespace vfs {

namespace {

using pc::JsonValue;

// The members of one line, each of the kind the writer gives it; the first that is not
// is the line's fault.
class LineReader {
 public:
  // Keeps a reference, so the JSON value must outlive the reader.
  explicit LineReader(const JsonValue& line) : line_(line) {}
  const std::string& fault() const { return fault_; }

  // A missing or null member is nothing and no fault; a member that is present but not an integer
  // is a fault and gives nothing.
  std::optional<int64_t> integer(const char* key) { return integer_in(line_, key); }
  // A missing key records "no \"key\"" and returns 0, so the caller must check fault() before
  // trusting the value.
  int64_t required_integer(const char* key) {
    const auto n = integer(key);
    if (!n) fail(std::string("no \"") + key + "\"");
    return n.value_or(0);
  }
  std::optional<std::string> optional_text(const char* key) {
    const JsonValue* v = line_.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return std::nullopt;
    // The comma expression records the fault and then returns nothing.
    if (v->kind != JsonValue::Kind::string) return fail_kind(key, "text"), std::nullopt;
    return v->text;
  }
  // Missing, null or faulty text all read as an empty string.
  std::string text(const char* key) { return optional_text(key).value_or(""); }
  std::string required_text(const char* key) {
    const auto t = optional_text(key);
    if (!t) fail(std::string("no \"") + key + "\"");
    return t.value_or("");
  }
  // A member that as_float cannot read is a fault; its empty result is returned as it is.
  std::optional<float> real(const char* key) {
    const JsonValue* v = line_.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return std::nullopt;
    const auto n = v->as_float();
    if (!n) fail_kind(key, "number");
    return n;
  }
  std::optional<bool> boolean(const char* key) {
    const JsonValue* v = line_.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return std::nullopt;
    if (v->kind != JsonValue::Kind::boolean) return fail_kind(key, "true or false"), std::nullopt;
    return v->flag;
  }
  // The first item that is not an integer faults the whole member and stops there, returning the
  // items read before it.
  std::vector<int64_t> integers(const char* key) {
    std::vector<int64_t> out;
    const JsonValue* v = line_.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return out;
    if (v->kind != JsonValue::Kind::array) return fail_kind(key, "array"), out;
    for (const JsonValue& item : v->items) {
      const auto n = item.as_integer();
      if (!n) return fail_kind(key, "list of integers"), out;
      out.push_back(*n);
    }
    return out;
  }
  std::vector<float> reals(const char* key) {
    std::vector<float> out;
    const JsonValue* v = line_.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return out;
    // On a fault, out may already hold the numbers read before the bad item.
    if (v->kind != JsonValue::Kind::array || !reals_of(*v, out)) return fail_kind(key, "list of numbers"), out;
    return out;
  }
  // Rows of N numbers each.
  template <std::size_t N>
  std::vector<std::array<float, N>> real_rows(const char* key) {
    // Every row must hold exactly N numbers: with N = 4, a row of 3 or 5 values faults the member.
    std::vector<std::array<float, N>> out;
    const JsonValue* v = line_.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return out;
    if (v->kind != JsonValue::Kind::array) return fail_kind(key, "array"), out;
    for (const JsonValue& item : v->items) {
      std::vector<float> row;
      if (item.kind != JsonValue::Kind::array || !reals_of(item, row) || row.size() != N)
        return fail_kind(key, "table of numbers"), out;
      std::array<float, N> cells{};
      std::copy(row.begin(), row.end(), cells.begin());
      out.push_back(cells);
    }
    return out;
  }
  // The subject object: its id is required, every other member may be null.
  std::optional<JournalSubject> subject() {
    const JsonValue* v = line_.member("subject");
    if (!v || v->kind == JsonValue::Kind::null) return std::nullopt;
    if (v->kind != JsonValue::Kind::object) return fail_kind("subject", "object"), std::nullopt;
    // A nested reader checks the subject's own members; its first fault is prefixed with
    // "\"subject\": " and passed up to this line's fault.
    LineReader members(*v);
    JournalSubject s;
    s.id = members.required_text("id");
    s.family_name = members.optional_text("family_name");
    s.given_name = members.optional_text("given_name");
    s.birth_date = members.optional_text("birth_date");
    s.age_years = members.integer("age_years");
    s.note = members.optional_text("note");
    if (!members.fault().empty()) return fail("\"subject\": " + members.fault()), std::nullopt;
    return s;
  }
  std::vector<JournalRampStep> ramp_steps() {
    std::vector<JournalRampStep> steps;
    const JsonValue* v = line_.member("ramp_steps");
    // An absent member means no steps; otherwise each step needs an integer due_ns, and
    // presented_ns may be missing.
    if (!v) return steps;
    if (v->kind != JsonValue::Kind::array) return fail_kind("ramp_steps", "array"), steps;
    for (const JsonValue& item : v->items) {
      const JsonValue* due = item.member("due_ns");
      if (!due || !due->as_integer()) return fail_kind("ramp_steps", "list of steps"), steps;
      steps.push_back({*due->as_integer(), integer_in(item, "presented_ns")});
    }
    return steps;
  }

 private:
  std::optional<int64_t> integer_in(const JsonValue& object, const char* key) {
    const JsonValue* v = object.member(key);
    if (!v || v->kind == JsonValue::Kind::null) return std::nullopt;
    const auto n = v->as_integer();
    if (!n) fail_kind(key, "integer");
    return n;
  }
  static bool reals_of(const JsonValue& array, std::vector<float>& out) {
    for (const JsonValue& item : array.items) {
      const auto n = item.as_float();
      if (!n) return false;
      out.push_back(*n);
    }
    return true;
  }
  // Only the first fault is kept, so the message names the earliest bad member in the order the
  // caller reads them.
  void fail(std::string why) {
    if (fault_.empty()) fault_ = std::move(why);
  }
  void fail_kind(const char* key, const char* kind) { fail(std::string("\"") + key + "\" is no " + kind); }

  const JsonValue& line_;
  std::string fault_;
};

// A line is a header only when its "journal" member is the exact string "vfstation trials".
bool is_header(const JsonValue& line) {
  const JsonValue* kind = line.member("journal");
  return kind && kind->kind == JsonValue::Kind::string && kind->text == "vfstation trials";
}

// Missing members take their defaults, and format reads as 0 when absent, so a header without a
// format passes the format check.
JournalHeader header_of(LineReader& r) {
  JournalHeader h;
  h.format = r.integer("format").value_or(0);
  h.version = r.text("version");
  h.record = r.text("record");
  h.preset = r.integer("preset");
  h.test_mode = r.integer("test_mode");
  h.seed = r.integer("seed");
  h.calendar_seconds = r.integer("calendar_seconds");
  h.calendar_time = r.text("calendar_time");
  h.frontend = r.text("frontend");
  h.presentations = r.integer("presentations");
  h.full_length = r.boolean("full_length");
  h.levels = r.integer("levels");
  h.points = r.integer("points");
  h.outer_ring_code = r.integer("outer_ring_code");
  h.inner_ring_code = r.integer("inner_ring_code");
  h.stimulus_code = r.real("stimulus_code");
  h.interval_code = r.real("interval_code");
  h.clock_ns = r.integer("clock_ns");
  h.utc_time = r.text("utc_time");
  h.luminance = r.real_rows<4>("luminance");
  h.test_palette = r.integers("test_palette");
  h.params = r.reals("params");
  h.subject = r.subject();
  h.eye = r.optional_text("eye");
  return h;
}

// trial, point, level and ended are required; every other member may be missing.
JournalTrial trial_of(LineReader& r) {
  JournalTrial t;
  t.trial = r.required_integer("trial");
  t.point = r.required_integer("point");
  t.level = r.required_integer("level");
  t.interval_ns = r.integer("interval_ns");
  t.waited_ns = r.integer("waited_ns");
  t.onset_ns = r.integer("onset_ns");
  t.ramp_steps = r.ramp_steps();
  t.key = r.integer("key").value_or(0);
  t.key_ns = r.integer("key_ns");
  t.response_value = r.integer("response_value");
  t.value = r.real("value");
  t.time_s = r.real("time_s");
  t.ended = r.required_text("ended");
  return t;
}

// Only "end" is required; values and entries read as 0 when absent.
JournalEnd end_of(LineReader& r) {
  JournalEnd e;
  e.end = r.required_text("end");
  e.values = r.integer("values").value_or(0);
  e.entries = r.integer("entries").value_or(0);
  e.record = r.optional_text("record");
  e.why = r.text("why");
  e.lost = r.integers("journal_lost");
  e.lost_why = r.text("journal_why");
  e.clock_ns = r.integer("clock_ns");
  e.utc_time = r.text("utc_time");
  e.duration_ns = r.integer("duration_ns");
  return e;
}

// For example "trial 5 where 4 was due".
std::string out_of_turn(int64_t trial, int64_t due) {
  return "trial " + std::to_string(trial) + " where " + std::to_string(due) + " was due";
}

// The first trial number skipped while reading: the line, its fault, and the trials
// read before it.
struct FirstSkip {
  // Number of the line where the first gap appeared, counted from 1.
  std::size_t line = 0;
  std::string fault;
  // How many trials were kept before the gap, so the journal can be cut back to them.
  std::size_t trials_before = 0;
};

// Takes one parsed line into the journal; the fault when it is no line of a journal at
// that place. A trial number skipped is noted in `skip` (the first one only).
std::string take_line(ExamJournal& journal, const JsonValue& line, std::size_t number, std::optional<FirstSkip>& skip) {
  // Any JSON value other than an object, an array or a number for instance, is refused.
  if (line.kind != JsonValue::Kind::object) return "no JSON object";
  LineReader r(line);
  if (!journal.header) {
    if (!is_header(line)) return "not the first line of a trial journal";
    JournalHeader header = header_of(r);
    if (!r.fault().empty()) return r.fault();
    // A newer format is refused because its lines may mean other things; older and equal formats
    // are read.
    if (header.format > kJournalFormat) {
      return "format " + std::to_string(header.format) + " is newer than this reader's (" +
             std::to_string(kJournalFormat) + ")";
    }
    journal.header = std::move(header);
    return {};
  }
  // Any line after the end line is damage, even a well-formed one.
  if (journal.end) return "a line after the last";
  if (line.member("trial")) {
    JournalTrial trial = trial_of(r);
    if (!r.fault().empty()) return r.fault();
    // The first trial is due as 1, then one past the last kept. A lower number, such as a repeat,
    // is damage; a higher one is kept, and only the first such gap is noted. For trials 1, 2, 4,
    // trial 4 is noted with trials_before 2.
    const int64_t due = journal.trials.empty() ? 1 : journal.trials.back().trial + 1;
    if (trial.trial < due) return out_of_turn(trial.trial, due);
    if (trial.trial > due && !skip) skip = FirstSkip{number, out_of_turn(trial.trial, due), journal.trials.size()};
    journal.trials.push_back(std::move(trial));
    return {};
  }
  // An operator's test journals its keys, its ready screen and its pauses; what an entry
  // shows does not need them.
  if (line.member("key_event") || line.member("ready") || line.member("pause")) return {};
  if (line.member("end")) {
    JournalEnd end = end_of(r);
    if (!r.fault().empty()) return r.fault();
    journal.end = std::move(end);
    return {};
  }
  // An object with none of the known members is damage.
  return "neither a trial nor the last line";
}

}  // namespace

// Nothing unless both onset and key times are known; the difference is in nanoseconds.
std::optional<int64_t> JournalTrial::reaction_ns() const {
  if (!onset_ns || !key_ns) return std::nullopt;
  return *key_ns - *onset_ns;
}

// Returns pointers into `trials`, valid only while that vector is unchanged.
std::vector<const JournalTrial*> ExamJournal::entry_trials() const {
  std::vector<const JournalTrial*> out;
  for (const JournalTrial& t : trials)
    if (t.value) out.push_back(&t);
  return out;
}

// Lists every number missing before each trial: trials 1, 2 and 5 give 3 and 4. Numbers after the
// last trial are not listed.
std::vector<int64_t> ExamJournal::skipped_trials() const {
  std::vector<int64_t> out;
  int64_t due = 1;
  for (const JournalTrial& t : trials) {
    for (; due < t.trial; ++due) out.push_back(due);
    due = t.trial + 1;
  }
  return out;
}

namespace {

// Whether the last line names every trial skipped as lost.
bool skips_named(const ExamJournal& journal) {
  // Without an end line no gap can be named, so any gap counts as unnamed.
  if (!journal.end) return false;
  const std::vector<int64_t>& lost = journal.end->lost;
  for (const int64_t trial : journal.skipped_trials())
    if (std::find(lost.begin(), lost.end(), trial) == lost.end()) return false;
  return true;
}

}  // namespace

// Reading stops at the first fault or at an unterminated final line that does not parse. The gap
// rule is applied only after the whole text is read, because the end line that may name the gaps
// comes last.
ExamJournal read_journal(std::string_view text, TrialGaps gaps) {
  ExamJournal journal;
  std::optional<FirstSkip> skip;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t cut = text.find('\n');
    // A last line with no newline is still read if it parses; only when it does not parse is it
    // taken as a write cut off in mid-line.
    const bool ended = cut != std::string_view::npos;
    const std::string_view line = text.substr(0, cut);
    text = ended ? text.substr(cut + 1) : std::string_view();
    pc::JsonError error;
    const auto value = pc::parse_json(line, error);
    // A line that does not parse is damage when a newline follows it, and only cut_short when it
    // is the unterminated last line.
    if (!value && !ended) {
      journal.cut_short = true;  // the writer stopped within its last line
      break;
    }
    const std::string fault = value ? take_line(journal, *value, number, skip) : "not JSON: " + error.message();
    if (!fault.empty()) {
      journal.damage = "line " + std::to_string(number) + ": " + fault;
      break;
    }
  }
  // A gap the end line does not name outweighs any later damage or cut-off: the trials are cut
  // back to those before the gap, the end line is dropped, and the gap becomes the damage.
  if (skip && gaps == TrialGaps::named && !skips_named(journal)) {
    // The skip comes first: the journal is read up to it, as far as it is whole.
    journal.trials.resize(skip->trials_before);
    journal.end.reset();
    journal.cut_short = false;
    journal.damage = "line " + std::to_string(skip->line) + ": " + skip->fault;
  }
  // Empty text gives "no first line"; a first line cut off in mid-write leaves cut_short set with
  // no header and no damage.
  if (!journal.header && journal.damage.empty() && !journal.cut_short) journal.damage = "no first line";
  return journal;
}

std::optional<ExamJournal> read_journal_file(const std::filesystem::path& file) {
  // Reading one byte past the limit tells a file exactly at the limit apart from a longer one
  // without reading the whole of a huge file.
  const auto text = read_at_most(file, kJournalReadLimit + 1);
  if (!text) return std::nullopt;
  if (text->size() > kJournalReadLimit) {
    ExamJournal journal;
    // An over-long file returns a journal with no header and only this damage, so callers treat it
    // as damaged rather than as unreadable.
    journal.damage = "longer than any journal (" + std::to_string(kJournalReadLimit) + " bytes)";
    return journal;
  }
  return read_journal(*text);
}

}  // namespace vfs
