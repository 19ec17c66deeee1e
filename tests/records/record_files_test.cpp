// Record files: the round trip, every refusal of the write action (bell, result 1, no
// file left), hostile files that must never overrun the slot, files too short for what
// they claim or with a count below zero (refused, the slot kept), and the directory
// search.
#include "records/record_files.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "support/record_builder.h"
#include "support/test_station.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::TestStation;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// the unopened stream reads as already at its end.
std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the four bytes least significant first, whatever the host's byte order. For example,
// 0x01020304 becomes 04 03 02 01.
std::string le32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  return out;
}

// A record starts with its value count stored as a float. bit_cast keeps the exact bits, so NaN
// and huge counts reach the file unchanged.
std::string float_bytes(float v) { return le32(std::bit_cast<uint32_t>(v)); }

// A record of seven ramp trials, as a test run leaves it.
void fill_seven_trials(vfs::RecordSlot& slot) {
  // Each trial adds three values, so seven trials give a count of 21. The file is then 4 count
  // bytes + 20 header bytes + 21 × 4 = 108 bytes, which is the size the round trip checks.
  testing_support::RecordBuilder record{.test_code = -1.0f,
                                        .interval_code = -2.0f,
                                        .stimulus_code = 9.0f,
                                        .outer_ring_code = 20002,
                                        .inner_ring_code = 12302002,
                                        .entries = {},
                                        .first_time_s = 1.5f,
                                        .time_step_s = 1.5f};
  for (int k = 0; k < 7; ++k)
    record.entries.push_back({12.0f + static_cast<float>(k), static_cast<int16_t>(3 * k + 1), 0});
  record.write_into(slot);
}

std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RecordFiles, SevenTrialRecordRoundTripsAs108Bytes) {
  TempDir dir;
  TestStation t(dir.path());
  vfs::RecordSlot& slot = t.station.records.current_record();
  fill_seven_trials(slot);
  // The copy is taken before writing, so the file and the later read are compared against what the
  // slot held.
  const vfs::RecordSlot written = slot;
  t.station.records.record_path.assign("rec1.op4");

  ASSERT_EQ(vfs::write_record(t.station), 0);
  EXPECT_EQ(t.frontend.bells, 0);
  std::string on_disk = file_bytes(dir.path() / "rec1.op4");
  ASSERT_EQ(on_disk.size(), 108u);
  EXPECT_EQ(0, std::memcmp(on_disk.data(), written.bytes.data(), 108));

  // Reading asks for 112 bytes and gets 108: the slot keeps its bytes behind them.
  slot.bytes.fill(0xA5);
  ASSERT_EQ(vfs::read_record(t.station), 0);
  EXPECT_EQ(0, std::memcmp(slot.bytes.data(), written.bytes.data(), 108));
  for (std::size_t i = 108; i < vfs::kSlotBytes; ++i) ASSERT_EQ(slot.bytes[i], 0xA5) << "byte " << i;
  EXPECT_EQ(t.frontend.bells, 0);
}

// value_count overrides the count that fill_seven_trials leaves (21). path uses backslashes as
// folder separators, as the record path is given.
struct Refusal {
  const char* name;
  float value_count;
  const char* path;
};
// Makes gtest show the case name in failure messages instead of the struct's raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class WriteRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(WriteRefusal, RingsTheBellAndLeavesNoFile) {
  TempDir dir;
  // A file that is already there lets each case check that a refused write neither overwrites nor
  // removes existing files.
  dir.write("OLD.OP4", "keep me");
  TestStation t(dir.path());
  fill_seven_trials(t.station.records.current_record());
  t.station.records.current_record().set_value_count(GetParam().value_count);
  t.station.records.record_path.assign(GetParam().path);
  // The whole sorted listing is compared afterwards, so a stray temporary or partial file under
  // any name fails the test.
  const auto before = listing(dir.path());

  EXPECT_EQ(vfs::write_record(t.station), 1);
  EXPECT_EQ(t.frontend.bells, 1);
  EXPECT_EQ(listing(dir.path()), before);
  EXPECT_EQ(file_bytes(dir.path() / "OLD.OP4"), "keep me");
}

// The lambda turns each case's name into the test name. The counts bracket the valid range: 506
// values fill the slot (see the hostile reads below), so 507 is one too many. "old.op4" names
// OLD.OP4 in another case and is refused as an existing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteRefusal,
    ::testing::Values(Refusal{"EmptyRecord", 0.0f, "NEW.OP4"}, Refusal{"ExistingFile", 21.0f, "old.op4"},
                      Refusal{"WildcardMatchingAFile", 21.0f, "*.OP?"},
                      Refusal{"WildcardMatchingNothing", 21.0f, "*.XYZ"},
                      Refusal{"FolderIsARegularFile", 21.0f, "OLD.OP4\\NEW.OP4"},
                      Refusal{"FolderMissing", 21.0f, "NODIR\\NEW.OP4"},
                      Refusal{"FolderRefusesCreation", 21.0f, "\\proc\\NEW.OP4"},
                      Refusal{"NotAnEightThreeName", 21.0f, "LONGERNAME.OP4"},
                      Refusal{"NegativeCount", -7.0f, "NEW.OP4"}, Refusal{"CountBeyondTheSlot", 507.0f, "NEW.OP4"},
                      Refusal{"CountNotANumber", std::numeric_limits<float>::quiet_NaN(), "NEW.OP4"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A file size limit makes the write itself fail part-way, also for root.
TEST(RecordFiles, WriteThatFailsPartWayRemovesThePartialFile) {
  TempDir dir;
  TestStation t(dir.path());
  fill_seven_trials(t.station.records.current_record());
  t.station.records.record_path.assign("PART.OP4");

  // The old limit is kept so that it can be restored right after the call under test.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
  // process.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = old;
  // 50 bytes is less than the 108-byte record, so the write starts and then fails part-way.
  tight.rlim_cur = 50;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  int16_t result = vfs::write_record(t.station);
  // The limit and the handler are restored before any EXPECT, so gtest's own output and later
  // tests are not cut short.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(result, 1);
  EXPECT_EQ(t.frontend.bells, 1);
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{});  // nor any temporary
}

TEST(RecordFiles, ReadOfAMissingFileOrAFolderRingsAndKeepsTheSlot) {
  TempDir dir;
  // A folder with a record name must be refused like a missing file.
  fs::create_directory(dir.path() / "SUB.OP4");
  TestStation t(dir.path());
  vfs::RecordSlot& slot = t.station.records.current_record();
  fill_seven_trials(slot);
  const vfs::RecordSlot before = slot;
  // Each failed read rings once, hence two bells. The slot must stay byte for byte as before.
  for (const char* path : {"NONE.OP4", "SUB.OP4"}) {
    t.station.records.record_path.assign(path);
    EXPECT_EQ(vfs::read_record(t.station), 1) << path;
  }
  EXPECT_EQ(t.frontend.bells, 2);
  EXPECT_EQ(slot.bytes, before.bytes);
}

// Root may write any file, so the read-only mode is checked through what the kernel
// reports: a file opened for writing closes with IN_CLOSE_WRITE.
TEST(RecordFiles, ReadOpensTheFileForReadingOnly) {
  TempDir dir;
  TestStation t(dir.path());
  fill_seven_trials(t.station.records.current_record());
  std::string bytes = testing_support::record_file_bytes(t.station.records.current_record());
  fs::path file = dir.write("RO.OP4", bytes);
  // Read-only permissions alone prove nothing, since root can still write; the inotify events
  // below do the proving.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Zeroing the slot makes the count of 21 read back below evidence that the file was really
  // loaded.
  t.station.records.current_record().bytes.fill(0);

  // Non-blocking, so the read loop ends when the event queue is empty instead of waiting.
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_GE(inotify_add_watch(fd, file.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_MODIFY), 0);
  // The lower-case path must find the upper-case file.
  t.station.records.record_path.assign("ro.op4");
  EXPECT_EQ(vfs::read_record(t.station), 0);
  EXPECT_EQ(t.frontend.bells, 0);
  EXPECT_EQ(t.station.records.current_record().value_count(), 21.0f);

  uint32_t seen = 0;
  // Aligned so that the buffer can be viewed as inotify_event records.
  alignas(inotify_event) char buffer[4096];
  ssize_t n;
  // Events have variable length: a fixed header plus e->len name bytes. That is why the offset
  // advances by both.
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      seen |= e->mask;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  close(fd);
  EXPECT_TRUE(seen & IN_OPEN);
  EXPECT_TRUE(seen & IN_CLOSE_NOWRITE);
  EXPECT_FALSE(seen & (IN_CLOSE_WRITE | IN_MODIFY));
}

struct HostileFile {
  const char* name;
  std::string count;     // the first four bytes
  std::size_t body;      // bytes of 0x11 behind them
  std::size_t expected;  // bytes of the slot from offset 4 that the read replaces
  bool loads = true;     // false: too short for what it claims, refused and the slot kept
};
void PrintTo(const HostileFile& c, std::ostream* os) { *os << c.name; }

class HostileRecord : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileRecord, NeverWritesPastTheSlot) {
  const HostileFile& h = GetParam();
  TempDir dir;
  // The file is the count bytes followed by body bytes of 0x11. Bytes of 0x11 in the slot
  // therefore show exactly what the read copied.
  dir.write("BAD.OP4", h.count + std::string(h.body, '\x11'));
  TestStation t(dir.path());
  // Every slot in the store is filled with 0xA5, so a write into a neighbouring slot would show.
  // The read lands in store[0].
  for (auto& slot : t.station.records.store) slot.bytes.fill(0xA5);
  t.station.records.record_path.assign("BAD.OP4");

  EXPECT_EQ(vfs::read_record(t.station), h.loads ? 0 : 1);
  EXPECT_EQ(t.frontend.bells, h.loads ? 0 : 1);
  const auto& slot = t.station.records.store[0].bytes;
  if (h.loads) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(slot[i], static_cast<uint8_t>(h.count[i]));
    for (std::size_t i = 4; i < vfs::kSlotBytes; ++i)
      ASSERT_EQ(slot[i], i < 4 + h.expected ? 0x11 : 0xA5) << "byte " << i;
  } else {
    for (std::size_t i = 0; i < vfs::kSlotBytes; ++i) ASSERT_EQ(slot[i], 0xA5) << "byte " << i;
  }
  // The other slots must stay untouched even when the count claims far more than one slot holds.
  for (std::size_t s = 1; s < 3; ++s)
    for (std::size_t i = 0; i < vfs::kSlotBytes; ++i)
      ASSERT_EQ(t.station.records.store[s].bytes[i], 0xA5) << "slot " << s << " byte " << i;
}

// A count of n needs 20 + 4n bytes behind it. Count 21 needs 104 bytes, so 103 is refused; count 0
// needs 20, so 19 is refused. 506 gives 2044, the rest of the slot. Larger counts that still fit a
// 32-bit signed long (100000, 2.1e9) are cut to 2044, while 3e9 is refused. An empty file and two
// bytes lack even a whole count.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRecord,
    ::testing::Values(HostileFile{"ShorterThanItsCount", float_bytes(21.0f), 50, 0, false},
                      HostileFile{"OneByteShortOfItsCount", float_bytes(21.0f), 103, 0, false},
                      HostileFile{"ExactlyItsCount", float_bytes(21.0f), 104, 104},
                      HostileFile{"HeaderOnly", float_bytes(0.0f), 20, 20},
                      HostileFile{"ShortHeader", float_bytes(0.0f), 19, 0, false},
                      HostileFile{"NegativeCount", float_bytes(-7.0f), 3000, 0, false},
                      HostileFile{"NegativeCountOfAHeader", float_bytes(-1.0f), 20, 0, false},
                      HostileFile{"FullSlotCount", float_bytes(506.0f), 3000, 2044},
                      HostileFile{"FullSlotCountOneByteShort", float_bytes(506.0f), 2043, 0, false},
                      HostileFile{"HugeCount", float_bytes(100000.0f), 3000, 2044},
                      HostileFile{"CountNotANumber", float_bytes(std::numeric_limits<float>::quiet_NaN()), 3000, 0,
                                  false},
                      HostileFile{"LargestLongCount", float_bytes(2.1e9f), 3000, 2044},
                      HostileFile{"CountBeyondALong", float_bytes(3e9f), 3000, 0, false},
                      HostileFile{"EmptyFile", "", 0, 0, false}, HostileFile{"TwoBytes", "\x01\x02", 0, 0, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// "*.op?" matches A.OP4, B.OP1 and C.OP4 regardless of case, but not D.TXT. Each call returns the
// number of matches found so far; after the last match the state turns negative (-3) and further
// calls keep it. A pattern with no match returns 0.
TEST(FindStep, CountsMatchesAndStaysAtTheEnd) {
  TempDir dir;
  for (const char* name : {"A.OP4", "B.OP1", "C.OP4", "D.TXT"}) dir.write(name, "x");
  TestStation t(dir.path());
  pc::FindData data;
  std::vector<int16_t> states;
  int16_t state = 0;
  for (int i = 0; i < 5; ++i) states.push_back(state = vfs::find_step(t.station, "*.op?", state, data));
  EXPECT_EQ(states, (std::vector<int16_t>{1, 2, 3, -3, -3}));
  EXPECT_EQ(vfs::find_step(t.station, "*.zzz", 0, data), 0);
}

}  // namespace
