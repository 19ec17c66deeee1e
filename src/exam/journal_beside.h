// Where an exam's trial journal lies: beside its record file, with the record's base
// name and the extension .jsonl, in any case (as DOS names are, so that a journal copied
// through a DOS disk, which upper-cases it, is still found).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vfs {

inline constexpr std::string_view kJournalExtension = ".jsonl";

// Whether `name` names the journal of the record file named `record_name` (file names,
// no folders).
bool is_journal_name_of(std::string_view record_name, std::string_view name);

// The journal beside the record file, or nothing. Its own spelling (.jsonl) comes first
// where several spellings are there, then the first in name order.
std::optional<std::filesystem::path> journal_beside(const std::filesystem::path& record);

}  // namespace vfs
