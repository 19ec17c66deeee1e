/*
 * Builds the JSON lines of an exam's trial journal and writes them through an append-only file.
 * Free functions turn the station's state and each event report into one JSON object per line: a
 * header, then trial, key, ready and pause lines, then an end line. TrialJournal composes the
 * header in test_prepared and, if writing it fails, retries it before each later line, so no event
 * line goes ahead of it. Write failures are gathered in loss_ (the first error, the trials whose
 * lines were lost, and whether the first and last lines were missed), and the end line lists the
 * lost trials. With no file, every event is ignored and the fault is set once in the constructor.
 */
#include "exam/trial_journal.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "exam/local_date.h"
#include "exam/utc_time.h"
#include "pc/json_text.h"
#include "station.h"

namespace vfs {

namespace {

// The calendar time as ISO 8601 local time with its offset.
std::string calendar_text(int64_t seconds) {
  // If localtime_r fails, the text stays empty; %z writes the offset as +hhmm, with no colon.
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  char text[40] = "";
  if (localtime_r(&t, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

void optional_string(pc::JsonObject& o, std::string_view key, const std::optional<std::string>& value) {
  // An absent value is written as JSON null, so the key is present in every line.
  if (value) {
    o.string(key, *value);
  } else {
    o.null(key);
  }
}

std::string_view trial_end_name(TrialEnd end) {
  switch (end) {
    case TrialEnd::key: return "key";
    case TrialEnd::esc: return "esc";
    case TrialEnd::timeout: break;
  }
  // Timeout leaves the switch and lands here, as does any value outside the enumeration.
  return "timeout";
}

template <typename T>
void optional_number(pc::JsonObject& o, std::string_view key, const std::optional<T>& value) {
  if (value) {
    // Every value goes out as long long, so T must fit in it.
    o.number(key, static_cast<long long>(*value));
  } else {
    o.null(key);
  }
}

void optional_real(pc::JsonObject& o, std::string_view key, const std::optional<float>& value) {
  if (value) {
    o.real(key, *value);
  } else {
    o.null(key);
  }
}

void moment_members(pc::JsonObject& o, const JournalMoment& at) {
  // clock_ns is the station clock's reading and utc_time the calendar time, both taken together by
  // journal_moment.
  o.number("clock_ns", at.clock_ns).string("utc_time", utc_time_text(at.utc_ns));
}

// The luminance table: a row of four columns for each monitor unit.
std::string luminance_rows(const Configuration& config) {
  pc::JsonArray rows;
  for (const auto& row : config.luminance) {
    pc::JsonArray cells;
    for (const float cell : row) cells.real(cell);
    // Each row is serialised on its own and inserted raw, giving an array of arrays.
    rows.raw(cells.str());
  }
  return rows.str();
}

// Each colour as the station holds it: red + 256 x green + 65536 x blue.
std::string palette_colours(const pc::PaletteColors& palette) {
  pc::JsonArray colours;
  // For example, red 1, green 2 and blue 3 are written as 1 + 512 + 196608 = 197121.
  for (const pc::LongColor colour : palette) colours.number(colour);
  return colours.str();
}

std::string param_block(const Configuration& config) {
  pc::JsonArray params;
  for (const float value : config.params) params.real(value);
  return params.str();
}

std::string test_settings(const TestSettings& ts) {
  pc::JsonArray colours;
  for (const int32_t colour : ts.element_colors) colours.number(colour);
  pc::JsonObject o;
  // Keys come in a fixed order; element_colors is embedded raw as a nested array.
  o.number("random_positions", ts.random_positions)
      .number("stimulus_size_mm", ts.stimulus_size_mm)
      .real("interval_min_1", ts.interval_min_1)
      .real("interval_max_1", ts.interval_max_1)
      .number("sweep_rate", ts.sweep_rate)
      .number("show_fixation_mark", ts.show_fixation_mark)
      .number("graphics_mode_index", ts.graphics_mode_index)
      .real("pause_offset_2", ts.pause_offset_2)
      .real("interval_min_2", ts.interval_min_2)
      .real("interval_max_2", ts.interval_max_2)
      .real("pause_2", ts.pause_2)
      .number("element_count", ts.element_count)
      .number("pattern_radius_mm", ts.pattern_radius_mm)
      .raw("element_colors", colours.str());
  return o.str();
}

}  // namespace

std::string_view test_end_name(TestEnd end) {
  switch (end) {
    case TestEnd::demonstration: return "demonstration";
    case TestEnd::complete: return "complete";
    case TestEnd::record_full: return "record full";
    case TestEnd::abandoned: return "abandoned";
    case TestEnd::stopped: return "stopped";
    case TestEnd::cancelled: return "cancelled";
    case TestEnd::not_run: break;
  }
  return "not run";
}

JournalMoment journal_moment(const Station& s) {
  JournalMoment at;
  // The two readings are taken one after the other so that both describe the same moment.
  at.clock_ns = s.pc.now();
  at.utc_ns = s.pc.calendar_nanos();
  return at;
}

std::string journal_subject_object(const Subject& subject, int64_t calendar_seconds) {
  std::optional<int> age;
  // The age is written only when the birth date parses and the local date of the start is known;
  // otherwise age_years is null.
  const auto birth = subject.birth_date ? parse_iso_date(*subject.birth_date) : std::nullopt;
  const auto on = local_date(calendar_seconds);
  if (birth && on) age = age_years(*birth, *on);
  pc::JsonObject o;
  o.string("id", subject.id);
  optional_string(o, "family_name", subject.family_name);
  optional_string(o, "given_name", subject.given_name);
  optional_string(o, "birth_date", subject.birth_date);
  optional_number(o, "age_years", age);
  optional_string(o, "note", subject.note);
  return o.str();
}

std::string journal_header_line(const Station& s, std::string_view record_path, const JournalMoment& start,
                                const std::optional<SubjectAndEye>& who) {
  const StimulusState& st = s.stimulus;
  const RecordSlot& slot = s.records.current_record();
  // The calendar second of the start, floored also before 1970.
  const int64_t calendar = start.utc_ns / 1'000'000'000 - (start.utc_ns % 1'000'000'000 < 0 ? 1 : 0);
  pc::JsonObject o;
  // The "journal" and "format" members come first and name the kind and layout of the file.
  o.string("journal", "vfstation trials")
      .number("format", kJournalFormat)
      .string("version", s.program.version)
      .string("record", record_path)
      .number("preset", st.active_preset)
      .number("test_mode", st.test_mode)
      .number("levels", st.level_count)
      .number("points", st.point_count)
      .number("outer_ring_code", slot.outer_ring_code())
      .number("inner_ring_code", slot.inner_ring_code())
      .real("stimulus_code", slot.stimulus_code())
      .real("interval_code", slot.interval_code())
      .number("seed", st.test_seed)
      .number("calendar_seconds", calendar)
      .string("calendar_time", calendar_text(calendar))
      .string("frontend", s.program.frontend_name)
      .number("presentations", st.length.presentations)
      .boolean("full_length", !st.length.demonstration);
  // Without a subject, the line has "eye": null and no "subject" key at all.
  if (who) {
    o.raw("subject", journal_subject_object(who->subject, calendar)).string("eye", eye_name(who->eye));
  } else {
    o.null("eye");
  }
  moment_members(o, start);
  o.raw("luminance", luminance_rows(s.config))
      .raw("test_palette", palette_colours(s.config.test_palette))
      .raw("params", param_block(s.config))
      .raw("test_settings", test_settings(s.config.test_settings))
      .real("key_timeout_factor", s.config.key_timeout_factor);
  return o.str();
}

std::string journal_trial_line(const TrialReport& r) {
  const TrialOutcome& outcome = r.outcome;
  pc::JsonObject o;
  o.number("trial", r.trial)
      .number("point", outcome.point)
      .number("level", outcome.level)
      .number("interval_ns", r.interval)
      .number("waited_ns", r.waited);
  optional_number(o, "onset_ns", outcome.onset_presented);
  if (!outcome.ramp_steps.empty()) {
    // The array is built by hand: a comma goes before each item except the first, since steps
    // holds only "[" until then; with no steps the key is left out.
    std::string steps = "[";
    for (const RampStepTiming& step : outcome.ramp_steps) {
      pc::JsonObject item;
      item.number("due_ns", step.due);
      optional_number(item, "presented_ns", step.presented);
      if (steps.size() > 1) steps += ',';
      steps += item.str();
    }
    o.raw("ramp_steps", steps + "]");
  }
  o.number("key", outcome.key.code);
  optional_number(o, "key_ns", outcome.response_stamp());
  optional_number(o, "response_value", outcome.response_value);
  // value and time_s are null when the trial stored no entry.
  optional_real(o, "value", r.stored ? std::optional(r.stored->value) : std::nullopt);
  optional_real(o, "time_s", r.stored ? std::optional(r.stored->time_s) : std::nullopt);
  o.string("ended", trial_end_name(outcome.ended()));
  return o.str();
}

std::string journal_key_line(const KeyReport& r) {
  pc::JsonObject key;
  // An extended key is written with key 0 and its code as "scan"; an ordinary key has its byte as
  // "key" and no "scan".
  key.number("trial", r.trial).number("key", r.key.key.extended ? 0 : r.key.key.code);
  if (r.key.key.extended) key.number("scan", r.key.key.code);
  key.number("key_ns", r.key.stamp).string("did", key_did_name(r.did));
  pc::JsonObject o;
  o.raw("key_event", key.str());
  return o.str();
}

namespace {

// The key's byte, or 0 and its scan code for an extended key, and its stamp.
void key_members(pc::JsonObject& o, const pc::StampedKey& k) {
  o.number("key", k.key.extended ? 0 : k.key.code);
  if (k.key.extended) o.number("scan", k.key.code);
  o.number("key_ns", k.stamp);
}

}  // namespace

std::string journal_ready_line(const ReadyReport& r) {
  pc::JsonObject ready;
  ready.number("shown_ns", r.shown);
  key_members(ready, r.key);
  ready.number("trials", r.trials);
  pc::JsonObject o;
  o.raw("ready", ready.str());
  return o.str();
}

std::string journal_pause_line(const PauseReport& r) {
  pc::JsonObject pause;
  // The length is the ending key's stamp minus the pause's start, both read from the same clock.
  pause.number("trial", r.before_trial).number("start_ns", r.began).number("length_ns", r.key.stamp - r.began);
  key_members(pause, r.key);
  pause.string("ended", r.resumed ? "resumed" : "esc");
  pc::JsonObject o;
  o.raw("pause", pause.str());
  return o.str();
}

std::string journal_end_line(TestEnd end, int values, std::string_view record_path, std::string_view why,
                             std::span<const int64_t> lost_trials, std::string_view lost_why,
                             const std::optional<JournalEndTime>& time) {
  return journal_end_line(test_end_name(end), values, record_path, why, lost_trials, lost_why, time);
}

std::string journal_end_line(std::string_view end_name, int values, std::string_view record_path, std::string_view why,
                             std::span<const int64_t> lost_trials, std::string_view lost_why,
                             const std::optional<JournalEndTime>& time) {
  pc::JsonObject o;
  // entries is values / 3 with integer division: 9 values give 3 entries, and 10 also give 3.
  o.string("end", end_name).number("values", values).number("entries", values / 3);
  // The reason is written only when no record path is given, and "record" is then null.
  if (record_path.empty()) {
    o.null("record").string("why", why);
  } else {
    o.string("record", record_path);
  }
  // journal_why appears only alongside a non-empty journal_lost list.
  if (!lost_trials.empty()) {
    pc::JsonArray lost;
    for (const int64_t trial : lost_trials) lost.number(trial);
    o.raw("journal_lost", lost.str());
    if (!lost_why.empty()) o.string("journal_why", lost_why);
  }
  // Without a time, the end line has no clock, calendar time or duration members.
  if (time) {
    moment_members(o, time->at);
    o.number("duration_ns", time->duration_ns);
  }
  return o.str();
}

TrialJournal::TrialJournal(std::unique_ptr<pc::AppendFile> file, std::string record_path, int error,
                           std::optional<SubjectAndEye> who)
    : file_(std::move(file)), record_path_(std::move(record_path)), who_(std::move(who)) {
  // With a file, loss_ and fault_ stay empty.
  if (file_) return;
  fault_ = "no journal file (" + std::string(std::strerror(error)) + ")";
  loss_.no_file = true;
  loss_.error = error;
  loss_.why = std::strerror(error);
}

bool TrialJournal::append(const std::string& line) {
  // errno is cleared so that a value left by an earlier call is not blamed; a failure that sets no
  // errno is recorded as EIO.
  errno = 0;
  if (file_->append_line(line)) return true;
  // Only the first error is kept, so the reason in the end line is that of the first loss.
  if (loss_.error == 0) {
    loss_.error = errno != 0 ? errno : EIO;
    loss_.why = std::strerror(loss_.error);
  }
  return false;
}

bool TrialJournal::write(std::string_view what, const std::string& line) {
  // The header is retried before each line until it is written; while it fails, the line itself is
  // not attempted.
  if (!header_written_) header_written_ = append(header_);
  if (header_written_ && append(line)) return true;
  // fault_ keeps only the first failure, naming "the first line" when the header is what failed.
  if (fault_.empty())
    fault_ = std::string(header_written_ ? what : "the first line") + " not written (" + loss_.why + ")";
  return false;
}

void TrialJournal::test_prepared(const Station& s) { test_prepared(s, journal_moment(s)); }

void TrialJournal::test_prepared(const Station& s, const JournalMoment& start) {
  start_ = start;
  header_ = journal_header_line(s, record_path_, start_, who_);
  // With no file, the header is still composed but nothing is written.
  if (file_) header_written_ = append(header_);
}

void TrialJournal::trial_ended(const Station&, const TrialReport& report) {
  if (!file_) return;  // no journal at all: said once, as such
  // A trial counts as lost also when its line was skipped because the header could not be written;
  // the end line lists these trials.
  if (!write("trial " + std::to_string(report.trial), journal_trial_line(report))) loss_.trials.push_back(report.trial);
}

void TrialJournal::key_taken(const Station&, const KeyReport& report) {
  if (!file_) return;
  write("a key of trial " + std::to_string(report.trial), journal_key_line(report));
}

void TrialJournal::ready_taken(const Station&, const ReadyReport& report) {
  if (!file_) return;
  write("the ready line", journal_ready_line(report));
}

void TrialJournal::paused(const Station&, const PauseReport& report) {
  if (!file_) return;
  write("the pause before trial " + std::to_string(report.before_trial), journal_pause_line(report));
}

void TrialJournal::test_ended(const Station& s, TestEnd end, int values, std::string_view saved_record,
                              std::string_view why) {
  if (!file_) return;
  // The duration runs from start_.clock_ns, so test_prepared must come before this call.
  const JournalMoment at = journal_moment(s);
  const std::string line = journal_end_line(end, values, saved_record, why, loss_.trials, loss_.why,
                                            JournalEndTime{at, at.clock_ns - start_.clock_ns});
  // first_line is set from whether the header was ever written, including retries by later lines.
  loss_.last_line = !write("the last line", line);
  loss_.first_line = !header_written_;
}

}  // namespace vfs
