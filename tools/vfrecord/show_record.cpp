/*
 * Builds the text for show: header lines giving each code and what header_meaning makes of it,
 * optional journal lines, then one table row per entry. entry_row gives each row its nine record
 * cells, add_journal_cells appends three journal cells when a journal was passed, and table pads
 * all rows to common widths.
 */
#include "show_record.h"

#include <algorithm>
#include <vector>

#include "header_meaning.h"
#include "pc/float_text.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

using Row = std::vector<std::string>;

// k is zero-based, and the entry column shows k+1. An entry without a place gets four "-" cells,
// so every row has nine.
Row entry_row(std::size_t k, const RecordEntry& e) {
  Row r{std::to_string(k + 1), pc::float_text(e.time_s), pc::float_text(e.value), std::to_string(e.point),
        std::to_string(e.level)};
  if (e.place) {
    r.insert(r.end(), {std::to_string(e.place->ring), std::to_string(e.place->quadrant), std::to_string(e.place->x),
                       std::to_string(e.place->y)});
  } else {
    r.insert(r.end(), 4, "-");
  }
  return r;
}

// Adds three cells, each "-" when the journal is not used; otherwise journal.entries must hold an
// entry at k.
void add_journal_cells(Row& r, const RecordJournal& journal, std::size_t k) {
  if (!journal.used) {
    r.insert(r.end(), 3, "-");
    return;
  }
  const EntryFromJournal& e = journal.entries[k];
  r.push_back(e.onset_ns ? std::to_string(*e.onset_ns) : "-");
  r.push_back(std::to_string(e.key));
  r.push_back(e.reaction_ns ? millis_text(*e.reaction_ns) : "-");
}

std::string journal_lines(const RecordJournal& journal) {
  // The journal's name and words come from outside: shown as messages show them.
  if (!journal.used) return "  journal         " + shown_in_message(journal.path) + " (not used)\n";
  return "  journal         " + shown_in_message(journal.path) + "\n" + "  started         " +
         shown_in_message(journal.started) + "\n" + "  ended           " +
         shown_in_message(journal.ended.value_or("(no last line)")) + "\n";
}

// Padding goes on the left, so every column is right-aligned, and each column but the first is
// preceded by two spaces. Widths count bytes, unlike text_table: under "entry" (5 wide), "12" gets
// three spaces. rows must not be empty; show_record always supplies the heading row.
std::string table(const std::vector<Row>& rows) {
  std::vector<std::size_t> w(rows.front().size());
  for (const Row& r : rows)
    for (std::size_t c = 0; c < r.size(); ++c) w[c] = std::max(w[c], r[c].size());
  std::string out;
  for (const Row& r : rows) {
    std::string line;
    for (std::size_t c = 0; c < r.size(); ++c) {
      line += std::string(w[c] - r[c].size() + (c ? 2 : 0), ' ') + r[c];
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

std::string show_record(const std::string& name, const RecordFields& f, const RecordJournal* journal) {
  std::string out = name + "\n";
  out += "  value count     " + pc::float_text(f.value_count) + " (" + std::to_string(f.entries.size()) + " entries)\n";
  out += "  test code       " + pc::float_text(f.test_code) + ": " + test_code_meaning(f) + "\n";
  out += "  interval code   " + pc::float_text(f.interval_code) + ": " + interval_code_meaning(f.interval_code) + "\n";
  out += "  stimulus code   " + pc::float_text(f.stimulus_code) + ": " + stimulus_code_meaning(f.stimulus_code) + "\n";
  // A grid record replaces the ring-code meaning with a fixed sentence.
  out += "  ring codes      " + std::to_string(f.outer_ring_code) + " " + std::to_string(f.inner_ring_code) + ": " +
         (f.grid_kind() ? std::string("grid record, points are grid columns and levels rows")
                        : ring_codes_meaning(f.outer_ring_code, f.inner_ring_code)) +
         "\n";
  // Trailing bytes are mentioned only when there are some.
  if (!f.rest.empty()) out += "  trailing bytes  " + std::to_string(f.rest.size()) + "\n";
  if (journal) out += journal_lines(*journal);
  std::vector<Row> rows{{"entry", "time_s", "value", "point", "level", "ring", "quadrant", "x", "y"}};
  // The three journal columns appear whenever a journal is passed, even an unused one, whose cells
  // are then all "-".
  if (journal) rows[0].insert(rows[0].end(), {"onset_ns", "key", "reaction_ms"});
  for (std::size_t k = 0; k < f.entries.size(); ++k) {
    rows.push_back(entry_row(k, f.entries[k]));
    if (journal) add_journal_cells(rows.back(), *journal, k);
  }
  return out + table(rows);
}

}  // namespace vfrecord
