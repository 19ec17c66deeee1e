/*
 * Builds the JSON text of one exported record. json_record writes the file, the header fields and
 * the hex of the trailing bytes, then the journal's record members when a journal is given, then
 * the entries array. Each entry comes from json_entry, which adds that entry's journal members
 * through add_journal_entry. Floats pass through json_float, so values JSON numbers cannot hold
 * become quoted strings. json_record_list gives the outer array that export fills with these
 * record objects.
 */
#include "export_json.h"

#include <cmath>

#include "hex_text.h"
#include "pc/float_text.h"

namespace vfrecord {

namespace {

// A finite float is a bare number. A NaN or infinity becomes the quoted float_text of its value,
// which import reads back with parse_float_text.
std::string json_float(float v) {
  return std::isfinite(v) ? pc::float_text(v) : pc::json_quote(pc::float_text(v), kExportJsonStyle);
}

template <typename T>
void optional_member(pc::JsonObject& o, std::string_view key, const std::optional<T>& v) {
  if (v) {
    // Widening to long long lets one number overload serve whatever integer type the optional
    // holds.
    o.number(key, static_cast<long long>(*v));
  } else {
    o.null(key);
  }
}

void add_journal_entry(pc::JsonObject& o, const RecordJournal& journal, std::size_t k) {
  // An unused journal still gives each entry the three members as nulls, so every entry of such a
  // record has the same keys.
  if (!journal.used) {
    o.null("onset_ns").null("key").null("reaction_ms");
    return;
  }
  // k is zero-based; json_entry passes its one-based entry number minus one.
  const EntryFromJournal& e = journal.entries[k];
  optional_member(o, "onset_ns", e.onset_ns);
  o.number("key", e.key);
  if (e.reaction_ns) {
    o.raw("reaction_ms", millis_text(*e.reaction_ns));
  } else {
    o.null("reaction_ms");
  }
}

void add_journal_record(pc::JsonObject& o, const RecordJournal& journal) {
  o.string("journal", journal.path.string());
  if (!journal.used) {
    o.null("started").null("ended");
    return;
  }
  o.string("started", journal.started);
  if (journal.ended) {
    o.string("ended", *journal.ended);
  } else {
    o.null("ended");
  }
  // An anonymous test (the tour's, or one from before subjects) exports as it always did.
  if (!journal.subject && !journal.eye) return;
  // When only the eye is known, subject is written as null so that both members appear.
  if (journal.subject) {
    const vfs::JournalSubject& s = *journal.subject;
    pc::JsonObject subject;
    subject.string("id", s.id);
    auto text = [&](const char* key, const std::optional<std::string>& value) {
      value ? subject.string(key, *value) : subject.null(key);
    };
    text("family_name", s.family_name);
    text("given_name", s.given_name);
    text("birth_date", s.birth_date);
    s.age_years ? subject.number("age_years", *s.age_years) : subject.null("age_years");
    text("note", s.note);
    // The subject object is built separately and inserted raw as a nested value.
    o.raw("subject", subject.str());
  } else {
    o.null("subject");
  }
  journal.eye ? o.string("eye", *journal.eye) : o.null("eye");
}

std::string json_entry(std::size_t number, const RecordEntry& e, const RecordJournal* journal) {
  pc::JsonObject o(kExportJsonStyle);
  o.number("entry", static_cast<long long>(number))
      .raw("time_s", json_float(e.time_s))
      .raw("value", json_float(e.value))
      .number("point", e.point)
      .number("level", e.level);
  if (e.place) {
    o.number("ring", e.place->ring)
        .number("quadrant", e.place->quadrant)
        .number("x", e.place->x)
        .number("y", e.place->y);
  } else {
    o.null("ring").null("quadrant").null("x").null("y");
  }
  // Entries are numbered from 1, so entry 1 reads journal entry 0.
  if (journal) add_journal_entry(o, *journal, number - 1);
  return o.str();
}

}  // namespace

std::string json_record(const std::string& file, const RecordFields& f, const RecordJournal* journal) {
  // Entries go one per line with a two-space indent inside the record. The outer record list uses
  // no indent.
  pc::JsonArray entries = pc::JsonArray::one_per_line(kExportJsonStyle, "  ");
  for (std::size_t k = 0; k < f.entries.size(); ++k) entries.raw(json_entry(k + 1, f.entries[k], journal));
  pc::JsonObject o(kExportJsonStyle);
  o.string("file", file)
      .raw("value_count", json_float(f.value_count))
      .raw("test_code", json_float(f.test_code))
      .raw("interval_code", json_float(f.interval_code))
      .raw("stimulus_code", json_float(f.stimulus_code))
      .number("outer_ring_code", f.outer_ring_code)
      .number("inner_ring_code", f.inner_ring_code)
      .string("trailing", hex_text(f.rest));
  // Journal members come after trailing and before entries, so entries is the last member.
  if (journal) add_journal_record(o, *journal);
  o.raw("entries", entries.str());
  return o.str();
}

pc::JsonArray json_record_list() { return pc::JsonArray::one_per_line(kExportJsonStyle, ""); }

}  // namespace vfrecord
