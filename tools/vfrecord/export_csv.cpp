#include "export_csv.h"

#include <filesystem>
#include <functional>
#include <string_view>

#include "hex_text.h"
#include "pc/float_text.h"
#include "records/record_slot.h"

namespace vfrecord {

namespace {

std::string optional_number(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : ""; }

// A record is never read past one byte beyond its slot, so no more of its tail than
// that is written; a longer one (bytes that came from elsewhere) is cut.
constexpr std::size_t kMostBytesRead = vfs::kSlotBytes + 1;

std::string trailing_cell(const RecordFields& f) {
  const std::size_t used = vfs::RecordSlot::entry_offset(f.entries.size());
  const std::size_t most = kMostBytesRead > used ? kMostBytesRead - used : 0;
  if (f.rest.size() <= most) return hex_text(f.rest);
  return hex_text(std::string_view(f.rest).substr(0, most)) + "...(" + std::to_string(f.rest.size()) + " bytes)";
}

// A spreadsheet takes text that starts so for a formula.
bool starts_a_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos;
}

// The rows of the entries, each with what `more` gives for entry k at its end.
std::string rows(const std::string& file, const RecordFields& f, const std::function<std::string(std::size_t)>& more) {
  const std::string head = csv_file_cell(file) + "," + pc::float_text(f.value_count) + "," +
                           pc::float_text(f.test_code) + "," + pc::float_text(f.interval_code) + "," +
                           pc::float_text(f.stimulus_code) + "," + std::to_string(f.outer_ring_code) + "," +
                           std::to_string(f.inner_ring_code) + ",";
  // Once per record: a long tail repeated on each of up to 168 rows made the text many
  // times the size of the file.
  const std::string trailing = csv_text_cell(trailing_cell(f));
  std::string out;
  for (std::size_t k = 0; k < f.entries.size(); ++k) {
    const RecordEntry& e = f.entries[k];
    out += head + std::to_string(k + 1) + "," + pc::float_text(e.time_s) + "," + pc::float_text(e.value) + "," +
           std::to_string(e.point) + "," + std::to_string(e.level) + ",";
    if (e.place) {
      out += std::to_string(e.place->ring) + "," + std::to_string(e.place->quadrant) + "," +
             std::to_string(e.place->x) + "," + std::to_string(e.place->y);
    } else {
      out += ",,,";
    }
    out += "," + (k == 0 ? trailing : std::string()) + more(k) + "\n";
  }
  return out;
}

// journal, started, ended, onset_ns, key, reaction_ms of entry k.
std::string journal_columns(const RecordJournal* journal, std::size_t k) {
  if (!journal) return ",,,,,,";
  std::string out = "," + csv_file_cell(journal->path.string());
  if (!journal->used) return out + ",,,,,";
  const EntryFromJournal& e = journal->entries[k];
  return out + "," + csv_text_cell(journal->started) + "," + csv_text_cell(journal->ended.value_or("")) + "," +
         optional_number(e.onset_ns) + "," + std::to_string(e.key) + "," +
         (e.reaction_ns ? millis_text(*e.reaction_ns) : "");
}

// subject, family_name, given_name, birth_date, age_years, note, eye of the record.
std::string subject_columns(const RecordJournal* journal) {
  if (!journal || !journal->used) return ",,,,,,,";
  std::string out;
  if (const auto& s = journal->subject) {
    out += "," + csv_text_cell(s->id) + "," + csv_text_cell(s->family_name.value_or("")) + "," +
           csv_text_cell(s->given_name.value_or("")) + "," + csv_text_cell(s->birth_date.value_or("")) + "," +
           optional_number(s->age_years) + "," + csv_text_cell(s->note.value_or(""));
  } else {
    out += ",,,,,,";
  }
  return out + "," + csv_text_cell(journal->eye.value_or(""));
}

}  // namespace

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csv_text_cell(const std::string& text) { return csv_field(starts_a_formula(text) ? "'" + text : text); }

std::string csv_file_cell(const std::string& file) {
  // A relative name keeps its meaning behind "./", as a walk of "." writes it.
  const bool dotted = starts_a_formula(file) && std::filesystem::path(file).is_relative();
  return csv_text_cell(dotted ? "./" + file : file);
}

std::string csv_header(bool with_journal, bool with_subject) {
  return std::string(
             "file,value_count,test_code,interval_code,stimulus_code,outer_ring_code,inner_ring_code,"
             "entry,time_s,value,point,level,ring,quadrant,x,y,trailing") +
         (with_journal ? ",journal,started,ended,onset_ns,key,reaction_ms" : "") +
         (with_subject ? ",subject,family_name,given_name,birth_date,age_years,note,eye" : "") + "\n";
}

std::string csv_rows(const std::string& file, const RecordFields& f) {
  return rows(file, f, [](std::size_t) { return std::string(); });
}

std::string csv_rows_with_journal(const std::string& file, const RecordFields& f, const RecordJournal* journal,
                                  bool with_subject) {
  const std::string subject = with_subject ? subject_columns(journal) : "";
  return rows(file, f, [&](std::size_t k) { return journal_columns(journal, k) + subject; });
}

}  // namespace vfrecord
