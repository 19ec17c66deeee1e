/*
 * Writes the station's current record as a new record file at a DOS path. It refuses what
 * record_write_refusal refuses, resolves the path to a new host file, then writes the header and
 * value-count cells in one whole-or-absent write.
 */
#include "exam/kept_record.h"

#include <cerrno>
#include <string>

#include "base/conversions.h"
#include "exam/record_file.h"
#include "station.h"

namespace vfs {

RecordWrite write_current_record_as_new_file(Station& s, std::string_view dos_path, const pc::FileSyscalls& sys) {
  const RecordSlot& slot = s.records.current_record();
  if (auto refused = record_write_refusal(slot)) return *refused;
  const auto file = s.pc.dos().resolve_new(dos_path);
  if (!file) return {RecordWriteResult::failed, ENOENT};
  const auto cells = static_cast<std::size_t>(trunc_to_int32(slot.value_count()));
  if (!write_new_record_file(*file, record_file_bytes(slot, cells), sys)) {
    // A taken name is a result of its own, with no errno, apart from every other failure.
    if (errno == EEXIST) return {RecordWriteResult::exists};
    return {RecordWriteResult::failed, errno};
  }
  return {};
}

}  // namespace vfs
