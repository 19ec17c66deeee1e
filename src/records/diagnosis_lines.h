// Loading the description lines of a group of sample records into the DiagnosisTexts.
#pragma once

namespace vfs {

struct Station;

// Reads the text file named by record_path into the DiagnosisTexts storage by the rule
// of start-up's loader (diagnosis_texts.h), each line end kept as the last character of
// its line; the storage is cleared first and stays empty when the file cannot be opened.
void load_diagnosis_lines(Station& s);

}  // namespace vfs
