// The known subjects as the subject form finds them: those chosen during this run first
// (the newest word on them), then the index of exams in RECORDS, whose subjects carry the
// names of their newest exam. An index that is missing or cannot be read knows no one:
// finding never makes or repairs an index, and the form goes on without a fill-in.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "exam/subject_directory.h"

namespace vfs {

class IndexSubjectDirectory final : public SubjectDirectory {
 public:
  explicit IndexSubjectDirectory(std::filesystem::path records_dir) : records_dir_(std::move(records_dir)) {}

  std::optional<Subject> find(std::string_view id) override;
  void remember(const Subject& subject) override { chosen_.remember(subject); }

 private:
  std::filesystem::path records_dir_;
  MemorySubjectDirectory chosen_;
};

}  // namespace vfs
