// What a station killed part-way left in RECORDS, and what to do with it, as pure
// decisions; the instrument gathers what is there, runs the steps and says the line.
// A kept exam is the journal MMDDNNNN.jsonl, the record MMDDNNNN.OP4, and while the
// record is being saved a hidden temporary .MMDDNNNN.OP4.<pid>.<n>.tmp holding it
// whole (pc/whole_file.h). What a kill leaves, and what becomes of it:
//   a journal with trials and no last line, no record  the record is written from the
//       journal (its first line has the header's codes, its trial lines the entries),
//       byte for byte what the test would have written for them, then the journal ends
//       with "recovered"
//   a journal with no last line beside its record       the journal ends with
//       "recovered", naming the record
//   a temporary holding a whole, well-formed record that agrees with the journal, the
//       record's name free                               it takes the name; any other
//       temporary is removed
//   a journal with no trial (none at all, or only its first line), no record   removed
// An exam that another station still writes (it holds the journal's lock, or a
// temporary's writer still runs) is left alone. A journal's lines are the truth: a record is never
// made from anything else but a temporary that agrees with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exam/journal_reader.h"

namespace vfs {

// The base name (MMDDNNNN, eight digits) of a kept exam's journal ("12130001.jsonl") or
// record ("12130001.OP4"), in any case; nothing for any other name.
std::optional<std::string> exam_base_of_journal(std::string_view name);
std::optional<std::string> exam_base_of_record(std::string_view name);

// A temporary of a kept record's save: the record's base name and the writer's process.
struct RecordTemporary {
  std::string base;
  int64_t pid = 0;
};
std::optional<RecordTemporary> record_temporary(std::string_view name);

// Why the bytes are no whole, well-formed kept record (empty when they are one): a
// header, a value count of whole entries (at least one) that the length agrees with,
// levels 0..3, times and values that are numbers.
std::string record_fault(std::string_view bytes);

// The record file that the journal's test would have written for the entries its trial
// lines hold; nothing, with `why`, when the journal cannot tell it.
std::optional<std::string> record_from_journal(const ExamJournal& journal, std::string& why);

// The length of the text's whole lines (up to and with its last line end).
std::size_t whole_lines_length(std::string_view text);

enum class EntryFound { none, file, other };

struct FoundTemporary {
  std::string name;
  std::string bytes;  // what it holds (at most one byte more than any record)
  bool writer_alive = false;
};

// What is there of one exam.
struct FoundExam {
  std::string record_path;             // the record's DOS path, "RECORDS\\MMDDNNNN.OP4"
  std::string journal_name;            // the journal's file name, as found
  std::optional<std::string> journal;  // its bytes; nothing: no journal
  bool journal_in_use = false;         // another station holds it
  EntryFound record = EntryFound::none;
  std::string record_bytes;  // a record file's bytes
  std::vector<FoundTemporary> temporaries;
};

enum class RecoveryAction {
  give_temporary_the_name,  // link the temporary to the record's name, then remove it
  remove_temporary,
  write_record,  // a new record file of `bytes`
  end_journal,   // cut the journal back to `whole_length` and append the line `bytes`
  remove_journal,
};

struct RecoveryStep {
  RecoveryAction action;
  std::string temporary;  // the temporary's name, for the temporary's actions
  std::string bytes;
  std::size_t whole_length = 0;
};

struct ExamRecovery {
  std::vector<RecoveryStep> steps;  // in order; a step that fails ends the exam's recovery
  std::string said;                 // one line on what was done; empty: nothing to say
  bool record_recovered = false;    // a record was made (from the journal or a temporary)
};

ExamRecovery plan_exam_recovery(const FoundExam& found);

}  // namespace vfs
