/*
 * Refuses a test before it starts unless its kept files can be made: the records folder must be
 * found or made, its disk must have room, and a name must be reserved with its journal created.
 * Each step writes its reason into r.refusal and returns early, so the result holds a name or a
 * refusal, never both.
 */
#include "instrument/test_reservation.h"

#include <sys/statvfs.h>

#include <cstring>

#include "instrument/keep_room.h"
#include "instrument/kept_name.h"

namespace vfs {

namespace {

std::string in_records(const std::string& why) { return std::string(kRecordsFolder) + ": " + why; }

// Why the folder's disk has no room for the test; nothing when it has, or does not say.
std::optional<std::string> no_room(const std::filesystem::path& folder, int32_t trials, const pc::FileSyscalls& sys) {
  struct statvfs disk {};
  // A failing statvfs gives no refusal; the journal reports any loss later.
  if (sys.statvfs(folder.c_str(), &disk) != 0) return std::nullopt;
  // The fragment size is used, or the block size when it is 0. Space is counted from f_bavail, the
  // blocks available to unprivileged users.
  const uint64_t block = disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize;
  const auto refusal = room_refusal(uint64_t{disk.f_bavail} * block, bytes_to_keep_test(trials, block));
  if (!refusal) return std::nullopt;
  return in_records(*refusal);
}

}  // namespace

TestReservation reserve_before_test(Station& s, int32_t trials, const pc::FileSyscalls& sys) {
  TestReservation r;
  const auto folder = kept_records_folder(s, r.refusal);
  if (!folder) return r;
  if (auto why = no_room(*folder, trials, sys)) {
    r.refusal = std::move(*why);
    return r;
  }
  auto name = reserve_kept_name(s, r.refusal, sys);
  if (!name) return r;
  if (!name->journal) {
    // A name reserved without its journal is refused with the system's text for journal_error,
    // after the folder's name.
    r.refusal = in_records(std::strerror(name->journal_error));
    return r;
  }
  r.name = std::move(name);
  return r;
}

}  // namespace vfs
