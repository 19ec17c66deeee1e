/*
 * Clears the text area of the DiagnosisTexts slot, then, if record_path opens, refills it through
 * read_diagnosis_texts with each line end kept.
 */
#include "records/diagnosis_lines.h"

#include <algorithm>

#include "records/diagnosis_layout.h"
#include "records/diagnosis_texts.h"
#include "station.h"

namespace vfs {

void load_diagnosis_lines(Station& s) {
  RecordSlot& table = s.records.diagnosis_texts();
  std::fill_n(table.bytes.begin(), kDiagnosisTextBytes, uint8_t{0});
  pc::DosFilePtr file = s.pc.dos().open_text(s.records.record_path.view());
  if (!file) return;
  read_diagnosis_texts(*file, table, DiagnosisLineEnds::kept);
}

}  // namespace vfs
