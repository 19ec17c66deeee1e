// The record file of an exam on the host's file system: the binary record (24-byte
// header and 12-byte entries, records/record_slot.h), whose format never changes.
//   reading  at most the largest record (2048 bytes, a whole slot) plus one byte is ever
//            read from a file, so that a file longer than any record is known as such
//            without reading the rest of it
//   writing  a new file whole or absent (pc::write_whole_new_file): never over an
//            existing file, and never a part of a record under the name
// The station's kept records are written here and vfrecord reads its records here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pc/file_syscalls.h"
#include "records/record_slot.h"

namespace vfs {

inline constexpr std::size_t kRecordReadLimit = kSlotBytes + 1;

// The file's bytes, at most kRecordReadLimit of them; nothing when it cannot be read.
std::optional<std::string> read_record_file(const std::filesystem::path& file);
// Whether bytes read by read_record_file came from a file longer than any record.
bool longer_than_any_record(std::string_view bytes);

// False (errno set: EEXIST for a taken name) when the file was not made whole.
bool write_new_record_file(const std::filesystem::path& file, std::string_view bytes,
                           const pc::FileSyscalls& sys = pc::host_file_syscalls());

}  // namespace vfs
