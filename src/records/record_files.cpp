#include "records/record_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/conversions.h"
#include "base/wait_key.h"
#include "station.h"

namespace vfs {

namespace {

// The last component of a DOS path, without the trailing blanks DOS ignores.
std::string_view file_part(std::string_view path) {
  auto cut = path.find_last_of("\\/:");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

int16_t refuse(Station& s) {
  bell(s);
  return 1;
}

// Whether `got` bytes read for a count of `cells` make a record. A count below zero (a
// negative float, or one no long holds: NaN, infinities, 2^31 and beyond) asks for
// nothing behind the count, so the header would keep the previous record's bytes; it
// only comes from a damaged file or one that is no record. A file shorter than its
// header and the cells it counts (as far as the slot holds them) would leave the
// previous record's bytes behind the new ones.
bool reads_a_record(int64_t cells, std::size_t got) {
  if (cells < 0) return false;
  const int64_t needed = std::clamp<int64_t>(record_file_length(cells), 4, kSlotBytes);
  return static_cast<int64_t>(got) >= needed;
}

}  // namespace

int16_t read_record(Station& s) {
  // Reading only: sample records on read-only media must load.
  pc::DosFilePtr file = s.pc.dos().open_binary(s.records.record_path.view());
  if (!file) return refuse(s);
  // Into a copy first: a damaged file must leave the record in the slot whole.
  RecordSlot scratch = s.records.current_record();
  std::size_t got = file->read(scratch.bytes.data(), 4);
  // The file announces 3 cells per entry; the read asks for one cell more than a written
  // record holds. Whatever it claims, only the bytes behind value_count are filled, so
  // a hostile count reads what fits and the rest of the slot keeps its bytes.
  const int64_t cells = got == 4 ? trunc_to_int32(scratch.value_count()) : 0;
  const auto room = static_cast<int64_t>(kSlotBytes - 4);
  const int64_t wanted = std::clamp<int64_t>(record_file_length(cells), 0, room);
  got += file->read(scratch.bytes.data() + 4, static_cast<std::size_t>(wanted));
  file->close();
  if (!reads_a_record(cells, got)) return refuse(s);
  s.records.current_record() = scratch;
  return 0;
}

int16_t write_record(Station& s) {
  if (write_current_record_to_chosen_file(s).result != RecordWriteResult::written) return refuse(s);
  return 0;
}

std::optional<RecordWrite> record_write_refusal(const RecordSlot& slot) {
  if (slot.value_count() == 0.0f) return RecordWrite{RecordWriteResult::empty};
  const int32_t cells = trunc_to_int32(slot.value_count());
  if (cells < 0 || cells > kMaxCells) return RecordWrite{RecordWriteResult::damaged_count};
  return std::nullopt;
}

RecordWrite write_current_record_to_chosen_file(Station& s) {
  const RecordSlot& slot = s.records.current_record();
  if (auto refused = record_write_refusal(slot)) return *refused;
  std::string_view path = s.records.record_path.view();
  // DOS creates only 8.3 names; the directory search could not see any other name.
  if (!pc::is_dos_83_name(file_part(path))) return {RecordWriteResult::bad_name};
  pc::FindData found;
  if (find_step(s, path, 0, found) == 1) return {RecordWriteResult::exists};
  // Whole or absent, and never over a file that appeared since the search.
  const auto cells = static_cast<std::size_t>(trunc_to_int32(slot.value_count()));
  const std::string bytes = record_file_bytes(slot, cells);
  if (!s.pc.dos().write_new(path, std::as_bytes(std::span(bytes)))) {
    if (errno == EEXIST) return {RecordWriteResult::exists};
    return {RecordWriteResult::failed, errno};
  }
  return {};
}

int16_t find_step(Station& s, std::string_view pattern, int16_t state, pc::FindData& data) {
  if (state < 0) return state;
  if (state == 0) return s.pc.dos().find_first(pattern, data) ? 1 : 0;
  if (s.pc.dos().find_next(data)) return wrap16(state + 1);
  return static_cast<int16_t>(-state);
}

}  // namespace vfs
