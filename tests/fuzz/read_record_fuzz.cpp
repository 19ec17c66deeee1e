// Fuzz target: any bytes as a record file. A file shorter than its header and the cells
// its count announces (as far as the slot holds them), or whose count is below zero as
// a long, is refused and changes nothing;
// otherwise reading fills the current slot with the four bytes of the count and then as
// many bytes as the count announces (one cell more than a written record holds), never
// more than the slot holds. Every other byte of the store keeps its value.
#include <algorithm>
#include <cstdlib>

#include "base/conversions.h"
#include "fuzz_station.h"
#include "records/record_files.h"
#include "require.h"

using fuzzing::require;

namespace {

constexpr uint8_t kPattern = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("FUZZ.OP4", data, size);
  auto f = std::make_unique<fuzzing::FuzzStation>();
  vfs::Station& s = f->station;
  for (auto& slot : s.records.store) slot.bytes.fill(kPattern);
  s.records.file_picture.assign("picture");
  s.records.record_path.assign("FUZZ.OP4");

  vfs::RecordSlot announced;
  std::copy_n(data, std::min<std::size_t>(size, 4), announced.bytes.begin());
  const int64_t cells = size >= 4 ? vfs::trunc_to_int32(announced.value_count()) : 0;
  const bool refused =
      cells < 0 || static_cast<int64_t>(size) < std::clamp<int64_t>(vfs::record_file_length(cells), 4, vfs::kSlotBytes);

  require(vfs::read_record(s) == (refused ? 1 : 0));
  const vfs::RecordSlot& slot = s.records.store[0];
  if (refused) require(std::all_of(slot.bytes.begin(), slot.bytes.end(), [](uint8_t b) { return b == kPattern; }));
  const std::size_t head = refused ? 0 : std::min<std::size_t>(size, 4);
  require(std::equal(data, data + head, slot.bytes.begin()));
  const auto wanted =
      static_cast<std::size_t>(std::clamp<int64_t>(vfs::record_file_length(cells), 0, vfs::kSlotBytes - 4));
  const std::size_t body = refused ? 0 : std::min(wanted, size > 4 ? size - 4 : 0);
  for (std::size_t i = 4; i < vfs::kSlotBytes; ++i) {
    const bool from_file = i < 4 + body;
    require(slot.bytes[i] == (from_file ? data[i] : kPattern));
  }
  for (std::size_t i = head; i < 4; ++i) require(slot.bytes[i] == kPattern);
  for (std::size_t k = 1; k < s.records.store.size(); ++k)
    require(std::all_of(s.records.store[k].bytes.begin(), s.records.store[k].bytes.end(),
                        [](uint8_t b) { return b == kPattern; }));
  require(s.records.file_picture.view() == "picture");
  return 0;
}
