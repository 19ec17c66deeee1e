// CSV export: tidy data, one row per entry with the file and the header repeated, then
// the entry, its point's ring, quadrant and screen position (empty for grid records or a
// point outside the layout), and on a record's first row only the hex of any bytes
// behind its entries, no further than byte 2049 of the file: a longer tail is cut and
// followed by "...(N bytes)" with its whole length. Floats are written so that they
// read back to the same bits (float_text.h); numbers, negative ones too, are written as
// they are, since a spreadsheet reads them as numbers. No text cell begins with =, +, -
// or @, which a spreadsheet would take for a formula: a relative file name that would is
// written ./NAME, other such text gets a leading '. Where a journal lies
// beside any record exported, every row has the journal's columns at its end: the
// journal, the test's start and how it ended, the entry's onset, key and reaction time
// (empty for a record without a journal and where a journal is not used).
#pragma once

#include <string>

#include "record_fields.h"
#include "record_journal.h"

namespace vfrecord {

// With a subject, the journal's subject and eye follow as the last columns: subject,
// family_name, given_name, birth_date, age_years, note, eye.
std::string csv_header(bool with_journal = false, bool with_subject = false);
std::string csv_rows(const std::string& file, const RecordFields& f);
// The rows with the journal's columns; `journal` null for a record without one.
std::string csv_rows_with_journal(const std::string& file, const RecordFields& f, const RecordJournal* journal,
                                  bool with_subject = false);
// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text);
// A text cell: csv_field of the text, with a leading ' when it would begin a formula.
std::string csv_text_cell(const std::string& text);
// The file's cell: a relative name that would begin a formula as ./NAME.
std::string csv_file_cell(const std::string& file);

}  // namespace vfrecord
