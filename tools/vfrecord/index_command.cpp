/*
 * Rebuilds the exam index of a records folder from its journals and reports the result. Each file
 * passed over gets one line on standard error. A failure of the rebuild itself gets one line and
 * status 1. Otherwise the number of exams indexed is printed. The status is 0 only when the
 * rebuild succeeded and no file was passed over.
 */
#include "command_line.h"
#include "commands.h"
#include "exam/index_rebuild.h"
#include "index_folder.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

int run_index(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::filesystem::path dir = records_folder(line);
  const vfs::IndexRebuild done = vfs::rebuild_exam_index(dir);
  // Passed-over files are reported first, even when the rebuild then fails.
  for (const vfs::PassedOver& passed : done.passed_over) {
    err << "vfrecord index: " << shown_in_message(dir / passed.file)
        << ": not indexed: " << shown_in_message(passed.why) << "\n";
  }
  // An empty failure text means the index was written.
  if (!done.failure.empty()) {
    err << "vfrecord index: " << shown_in_message(dir / vfs::kExamIndexFile) << ": " << shown_in_message(done.failure)
        << "\n";
    return 1;
  }
  // For example, "3 exams indexed in" followed by the index file's path, or "1 exam" for a single
  // exam.
  out << done.exams << (done.exams == 1 ? " exam" : " exams") << " indexed in "
      << shown_in_message(dir / vfs::kExamIndexFile) << "\n";
  // Files passed over still leave a written index, but make the status 1.
  return done.passed_over.empty() ? 0 : 1;
}

}  // namespace

CommandRow index_command() {
  return {"index",
          {"[DIR]", 0, 1, "one folder at most"},
          "rebuild the index of exams from the journals",
          "Rebuilds DIR/exams.sqlite (DIR: RECORDS of the current directory) from every trial\n"
          "journal (*.jsonl) in DIR: one row per exam, with its subject and eye. The journals\n"
          "are the truth; the index only finds them. The new index is written beside the old\n"
          "and then takes its place, so a rebuild that is stopped leaves the old one. A file\n"
          "that is no journal is named on standard error and left out (exit status 1).\n",
          {},
          run_index};
}

}  // namespace vfrecord
