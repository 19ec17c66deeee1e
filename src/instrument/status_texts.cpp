#include "instrument/status_texts.h"

#include <cstring>

#include "exam/trial_journal.h"

namespace vfs {

std::string record_write_failure(const RecordWrite& write) {
  switch (write.result) {
    case RecordWriteResult::written: return "";
    case RecordWriteResult::empty: return "the record is empty";
    case RecordWriteResult::damaged_count: return "the record's value count is damaged";
    case RecordWriteResult::bad_name: return "the name is not a DOS name (8.3)";
    case RecordWriteResult::exists: return "a file of that name exists";
    case RecordWriteResult::failed: break;
  }
  return std::strerror(write.error);
}

std::string test_status(const KeptTest& kept) {
  if (!kept.refusal.empty()) return "Test not started: " + kept.refusal;
  if (kept.end == TestEnd::not_run) return "The test could not run (no graphics mode).";
  std::string line = "Test " + std::string(test_end_name(kept.end));
  line += kept.values > 0 ? " with " + std::to_string(kept.values) + " values" : ", no values kept";
  if (!kept.record_path.empty()) {
    line += "; saved as " + kept.record_path;
  } else if (!kept.failure.empty()) {
    line += "; NOT SAVED: " + kept.failure;
  } else if (kept.journal_fault.empty()) {
    line += ".";
  }
  if (!kept.journal_fault.empty()) line += "; its journal is incomplete: " + kept.journal_fault;
  return line;
}

}  // namespace vfs
