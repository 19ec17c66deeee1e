// Loading the description lines of a group of sample records into the DiagnosisTexts.
#pragma once

namespace vfs {

struct Station;

// Reads the text file named by record_path into the DiagnosisTexts storage: lines 56
// characters apart, each line end kept as the last character of its line, one empty
// line between two lines consumed with the line end; the storage is cleared first and
// stays empty when the file cannot be opened.
void load_diagnosis_lines(Station& s);

}  // namespace vfs
