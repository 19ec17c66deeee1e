#include "records/diagnosis_lines.h"

#include <algorithm>

#include "records/diagnosis_layout.h"
#include "station.h"

namespace vfs {

namespace {

bool is_line_end(int c) { return c == '\n' || c == '\r'; }

}  // namespace

void load_diagnosis_lines(Station& s) {
  auto& table = s.records.diagnosis_texts().bytes;
  std::fill_n(table.begin(), kDiagnosisTextBytes, uint8_t{0});
  pc::DosFilePtr file = s.pc.dos().open_text(s.records.record_path.view());
  if (!file) return;
  int line = 0;
  std::size_t at = 0;
  for (;;) {
    if (at >= kDiagnosisTextBytes) break;
    int c = file->getc();
    if (c < 0) break;
    table[at] = static_cast<uint8_t>(c);
    table[at + 1] = 0;
    // A line end and at most one empty line behind it are taken together; at the end
    // of the file nothing follows and the line keeps its line end.
    int next = c;
    if (is_line_end(c)) {
      if (int more = file->getc(); more >= 0) {
        next = more;
        if (is_line_end(more))
          if (int again = file->getc(); again >= 0) next = again;
      }
    }
    if (static_cast<uint8_t>(next) != table[at]) {
      if (++line >= kDiagnosisLineLimit) break;
      at = static_cast<std::size_t>(line) * kDiagnosisLineBytes;
      table[at] = static_cast<uint8_t>(next);
      table[at + 1] = 0;
    }
    ++at;
  }
}

}  // namespace vfs
