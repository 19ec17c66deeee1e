#include "instrument/kept_recovery.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

#include "exam/bounded_read.h"
#include "exam/journal_reader.h"
#include "exam/record_file.h"
#include "exam/recovery.h"
#include "instrument/kept_name.h"
#include "pc/append_file.h"
#include "station.h"

namespace vfs {

namespace fs = std::filesystem;

namespace {

// One exam as the folder shows it, with the journal held while it is recovered.
struct ExamFiles {
  FoundExam found;
  fs::path record;  // the record's file, there or to be made
  std::optional<fs::path> journal;
  std::unique_ptr<pc::AppendFile> journal_file;  // open and locked
};

// Whether the process that wrote a temporary still runs. This process has written none
// yet: one of its own id is a killed station's whose id came round again.
bool writer_alive(int64_t pid) {
  if (pid <= 0 || pid == ::getpid() || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

EntryFound entry_found(const fs::directory_entry& entry) {
  std::error_code ec;
  if (entry.is_regular_file(ec)) return EntryFound::file;
  return EntryFound::other;  // a folder, a link to nothing, a device: the name is taken
}

// The exams of the folder that have a journal or a temporary; a record alone is done.
std::map<std::string, ExamFiles> exams_in(const fs::path& folder) {
  std::map<std::string, ExamFiles> exams;
  std::map<std::string, std::pair<fs::path, EntryFound>> records;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (const auto base = exam_base_of_journal(name)) {
      if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
      ExamFiles& exam = exams[*base];
      exam.found.journal_name = name;
      exam.journal = it->path();
    } else if (const auto record = exam_base_of_record(name)) {
      records[*record] = {it->path(), entry_found(*it)};
    } else if (const auto temporary = record_temporary(name)) {
      if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
      FoundTemporary t;
      t.name = name;
      t.writer_alive = writer_alive(temporary->pid);
      t.bytes = read_at_most(it->path(), kRecordReadLimit).value_or("");
      exams[temporary->base].found.temporaries.push_back(std::move(t));
    }
  }
  for (auto& [base, exam] : exams) {
    exam.found.record_path = kept_path(base, kKeptRecordExtension);
    exam.record = folder / (base + std::string(kKeptRecordExtension));
    if (const auto r = records.find(base); r != records.end()) std::tie(exam.record, exam.found.record) = r->second;
  }
  return exams;
}

// Takes the journal (its lock first, then its text) and the record into what was found.
// False when the journal cannot be had (errno says why); a journal that another station
// holds is had as in use.
bool take_files(ExamFiles& exam, const pc::FileSyscalls& sys) {
  if (exam.found.record == EntryFound::file) exam.found.record_bytes = read_record_file(exam.record).value_or("");
  if (!exam.journal) return true;
  exam.journal_file = pc::AppendFile::open_existing(*exam.journal, sys);
  if (!exam.journal_file) {
    exam.found.journal_in_use = errno == EWOULDBLOCK;
    return exam.found.journal_in_use;
  }
  const auto text = read_at_most(*exam.journal, kJournalReadLimit + 1);
  if (!text) return false;
  if (text->size() > kJournalReadLimit) {
    errno = EFBIG;
    return false;
  }
  exam.found.journal = *text;
  return true;
}

// Runs one step; false (errno set) when it failed.
bool run_step(const RecoveryStep& step, ExamFiles& exam, const fs::path& folder, const pc::FileSyscalls& sys) {
  const fs::path& record = exam.record;
  const fs::path temporary = folder / step.temporary;
  switch (step.action) {
    case RecoveryAction::give_temporary_the_name:
      return sys.link(temporary.c_str(), record.c_str()) == 0 && sys.unlink(temporary.c_str()) == 0 &&
             pc::sync_directory(sys, folder);
    case RecoveryAction::remove_temporary: return sys.unlink(temporary.c_str()) == 0;
    case RecoveryAction::write_record: return write_new_record_file(record, step.bytes, sys);
    case RecoveryAction::end_journal:
      exam.journal_file->cut_back_to(static_cast<off_t>(step.whole_length));
      return exam.journal_file->append_line(step.bytes);
    case RecoveryAction::remove_journal:
      return sys.unlink(exam.journal->c_str()) == 0 && pc::sync_directory(sys, folder);
  }
  return false;
}

}  // namespace

std::vector<RecoveredExam> recover_kept_tests(Station& s, const pc::FileSyscalls& sys) {
  std::vector<RecoveredExam> done;
  const auto folder = s.pc.dos().resolve(kRecordsFolder);
  std::error_code ec;
  if (!folder || !fs::is_directory(*folder, ec)) return done;
  for (auto& [base, exam] : exams_in(*folder)) {
    if (!take_files(exam, sys)) {
      done.push_back({"could not recover " + exam.found.record_path + ": " + std::strerror(errno), false});
      continue;
    }
    const ExamRecovery plan = plan_exam_recovery(exam.found);
    bool completed = true;
    for (const RecoveryStep& step : plan.steps) {
      errno = 0;
      if (run_step(step, exam, *folder, sys)) continue;
      const int error = errno != 0 ? errno : EIO;
      done.push_back({"could not recover " + exam.found.record_path + ": " + std::strerror(error), false});
      completed = false;
      break;
    }
    if (completed && !plan.said.empty()) done.push_back({plan.said, plan.record_recovered});
  }
  return done;
}

}  // namespace vfs
