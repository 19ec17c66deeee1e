/*
 * Reads a record file bounded to one byte past a slot, so that longer_than_any_record can spot the
 * extra byte, and writes one as a new file through the given syscalls.
 */
#include "exam/record_file.h"

#include <span>

#include "exam/bounded_read.h"
#include "pc/whole_file.h"

namespace vfs {

std::optional<std::string> read_record_file(const std::filesystem::path& file) {
  return read_at_most(file, kRecordReadLimit);
}

bool longer_than_any_record(std::string_view bytes) { return bytes.size() > kSlotBytes; }

bool write_new_record_file(const std::filesystem::path& file, std::string_view bytes, const pc::FileSyscalls& sys) {
  return pc::write_whole_new_file(file, std::as_bytes(std::span(bytes.data(), bytes.size())), sys);
}

}  // namespace vfs
