// Where the subject form finds a subject the station already knows, by ID, to fill in the
// rest. The index of exams implements it over its database; the default remembers the
// subjects chosen during this run only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "exam/subject.h"

namespace vfs {

class SubjectDirectory {
 public:
  virtual ~SubjectDirectory() = default;
  // The subject with exactly this ID, if known.
  virtual std::optional<Subject> find(std::string_view id) = 0;
  // Told of a subject chosen for a test, so that a directory that learns can find it later;
  // a directory kept elsewhere (the index) may ignore it.
  virtual void remember(const Subject& subject) { (void)subject; }
};

// The subjects told to it, each ID's latest; nothing survives the run.
class MemorySubjectDirectory final : public SubjectDirectory {
 public:
  std::optional<Subject> find(std::string_view id) override {
    const auto it = subjects_.find(id);
    if (it == subjects_.end()) return std::nullopt;
    return it->second;
  }
  void remember(const Subject& subject) override { subjects_[subject.id] = subject; }

 private:
  std::map<std::string, Subject, std::less<>> subjects_;
};

}  // namespace vfs
