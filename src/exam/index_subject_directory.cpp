/*
 * Finds a subject by id, first among those remembered in this run and then in the folder's index,
 * which it opens without ever creating it.
 */
#include "exam/index_subject_directory.h"

#include "exam/exam_index.h"

namespace vfs {

std::optional<Subject> IndexSubjectDirectory::find(std::string_view id) {
  // A subject chosen in this run wins over the index, even if the index has other names for that
  // id.
  if (auto chosen = chosen_.find(id)) return chosen;
  const std::filesystem::path file = records_dir_ / kExamIndexFile;
  std::error_code ec;
  // The error_code overload keeps a missing or unreachable file from throwing; either case just
  // finds no one.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  try {
    // false: opening must not create an index, so a file that disappears between the check and
    // here throws SqliteError and is caught below.
    ExamIndex index(file, false);
    const auto row = index.subject(id);
    if (!row) return std::nullopt;
    return Subject{row->id, row->family_name, row->given_name, row->birth_date, row->note};
  } catch (const SqliteError&) {
    return std::nullopt;
  }
}

}  // namespace vfs
