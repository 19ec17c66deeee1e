/*
 * Indexes one exam just kept: it reads the journal back, builds its row and upserts that row into
 * the folder's index, turning each failure into returned text instead of an exception.
 */
#include "exam/index_kept_exam.h"

#include <exception>

#include "exam/exam_index.h"
#include "exam/exam_row.h"
#include "exam/journal_reader.h"

namespace vfs {

std::string index_kept_exam(const std::filesystem::path& records_dir, const std::string& record_file,
                            const std::filesystem::path& journal_file) {
  const auto journal = read_journal_file(journal_file);
  if (!journal) return "the journal cannot be read";
  // Only the journal's file name goes into the row; record_file is reduced to its name inside
  // exam_row_from_journal.
  const auto row = exam_row_from_journal(*journal, record_file, journal_file.filename().string());
  if (!row) return "the journal has no first line";
  try {
    // create defaults to true, so the first exam kept in a folder makes its index here.
    ExamIndex index(records_dir / kExamIndexFile);
    index.upsert(*row);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace vfs
