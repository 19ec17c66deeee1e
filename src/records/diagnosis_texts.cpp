#include "records/diagnosis_texts.h"

#include "records/diagnosis_layout.h"

namespace vfs {

namespace {
constexpr bool is_line_end(int c) { return c == '\n' || c == '\r'; }

void store(RecordSlot& table, std::size_t pos, int c) {
  table.bytes[pos] = static_cast<uint8_t>(c);
  if (pos + 1 < table.bytes.size()) table.bytes[pos + 1] = 0;
}
}  // namespace

void read_diagnosis_texts(pc::DosFile& f, RecordSlot& table, DiagnosisLineEnds line_ends) {
  auto& t = table.bytes;
  std::size_t line = 0;
  std::size_t pos = 0;
  t[0] = 0;
  for (;;) {
    int c = f.getc();
    if (c < 0) break;
    store(table, pos, c);
    if (pos >= kDiagnosisTextBytes) break;
    if (is_line_end(c)) {
      // One line end, or a line end and one empty line, closes the line; a third line
      // end is the next line's first character. The line ending the file stays on its line.
      int after = f.getc();
      if (is_line_end(after)) after = f.getc();
      if (after >= 0) {
        // A line that would start outside the slot is dropped with all after it.
        if (line + 1 >= static_cast<std::size_t>(kDiagnosisLineLimit)) break;
        if (line_ends == DiagnosisLineEnds::zeroed_with_end_mark) t[pos] = 0;
        ++line;
        pos = line * kDiagnosisLineBytes;
        store(table, pos, after);
      }
    }
    ++pos;
  }
  if (line_ends != DiagnosisLineEnds::zeroed_with_end_mark) return;
  // An empty line marks the end of the table, where it fits.
  ++line;
  if (line * kDiagnosisLineBytes < t.size()) t[line * kDiagnosisLineBytes] = 0;
}

}  // namespace vfs
