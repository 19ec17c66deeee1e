#include "records/diagnosis_texts.h"

#include "records/diagnosis_layout.h"

namespace vfs {

namespace {
constexpr std::size_t kLineBytes = kDiagnosisLineBytes;
constexpr std::size_t kLastWritePosition = kDiagnosisTextBytes;
constexpr bool is_line_end(int c) { return c == '\n' || c == '\r'; }
}  // namespace

void read_diagnosis_texts(pc::DosFile& f, RecordSlot& table) {
  auto& t = table.bytes;
  std::size_t line = 0;
  std::size_t pos = 0;
  t[0] = 0;
  for (;;) {
    int c = f.getc();
    if (c < 0) break;
    t[pos] = static_cast<uint8_t>(c);
    if (pos >= kLastWritePosition) break;
    bool next_line = false;
    if (is_line_end(c)) {
      // One line end, or a line end and one empty line, closes the line; the line
      // ending the file stays on its line.
      int after = f.getc();
      if (is_line_end(after)) after = f.getc();
      if (after >= 0) {
        next_line = true;
        c = after;
      }
    }
    if (next_line) {
      // A line that would start outside the slot is dropped with all after it.
      if ((line + 1) * kLineBytes >= t.size()) break;
      t[pos] = 0;
      ++line;
      pos = line * kLineBytes;
      t[pos] = static_cast<uint8_t>(c);
    }
    ++pos;
  }
  // An empty line marks the end of the table, where it fits.
  ++line;
  if (line * kLineBytes < t.size()) t[line * kLineBytes] = 0;
}

}  // namespace vfs
