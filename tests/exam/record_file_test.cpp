// The record file of an exam: read never past the largest record and a byte (also from
// a file without an end), written new and whole or not at all; and the kept record's
// writer, which refuses what the catalog's write refuses and never writes over a file.
#include "exam/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "exam/kept_record.h"
#include "pc/failing_syscalls.h"
#include "stimulus/stimulus_fixture.h"
#include "support/files.h"
#include "support/test_station.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;

TEST(RecordFile, ReadsNoMoreThanTheLargestRecordAndAByte) {
  testing_support::TempDir dir;
  struct Case {
    std::size_t size;
    std::size_t read;
    bool longer;
  };
  for (const Case& c : {Case{0, 0, false}, Case{24, 24, false}, Case{2048, 2048, false}, Case{2049, 2049, true},
                        Case{100000, 2049, true}}) {
    const auto bytes = vfs::read_record_file(dir.write("R.OP4", std::string(c.size, 'x')));
    ASSERT_TRUE(bytes) << c.size;
    EXPECT_EQ(bytes->size(), c.read) << c.size;
    EXPECT_EQ(vfs::longer_than_any_record(*bytes), c.longer) << c.size;
  }
  const auto endless = vfs::read_record_file("/dev/zero");
  ASSERT_TRUE(endless);
  EXPECT_EQ(endless->size(), vfs::kRecordReadLimit);
  EXPECT_FALSE(vfs::read_record_file(dir.path() / "NONE.OP4"));
  EXPECT_FALSE(vfs::read_record_file(dir.path()));  // a folder opens but does not read
}

TEST(RecordFile, WrittenNewAndWholeOrNotAtAll) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "R.OP4";
  EXPECT_TRUE(vfs::write_new_record_file(file, "record bytes"));
  EXPECT_EQ(read_bytes(file), "record bytes");
  EXPECT_FALSE(vfs::write_new_record_file(file, "other bytes"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read_bytes(file), "record bytes");

  // Every call of the write failed in turn: no file, and no temporary, is left.
  for (int fail_at = 1;; ++fail_at) {
    failing_syscalls::reset(fail_at);
    const fs::path fresh = dir.path() / "F.OP4";
    const bool written = vfs::write_new_record_file(fresh, "whole", failing_syscalls::table);
    if (failing_syscalls::failed_call().empty()) break;
    SCOPED_TRACE(failing_syscalls::failed_call());
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(testing_support::read_bytes(file), "record bytes");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
  }
}

TEST(KeptRecord, TheCurrentRecordAsANewFileOrWhyNot) {
  stimulus_testing::StimulusStation t;
  vfs::RecordSlot& slot = t.record();
  const fs::path file = t.dir() / "12130001.OP4";

  slot.set_value_count(0.0f);
  EXPECT_EQ(vfs::write_current_record_as_new_file(t.station, "12130001.OP4").result, vfs::RecordWriteResult::empty);
  slot.set_value_count(1e9f);
  EXPECT_EQ(vfs::write_current_record_as_new_file(t.station, "12130001.OP4").result,
            vfs::RecordWriteResult::damaged_count);
  EXPECT_FALSE(fs::exists(file));

  slot.set_value_count(3.0f);
  slot.set_entry_point(0, 7);
  EXPECT_EQ(vfs::write_current_record_as_new_file(t.station, "12130001.OP4").result, vfs::RecordWriteResult::written);
  const std::string written = read_bytes(file);
  EXPECT_EQ(written, vfs::record_file_bytes(slot, 3));
  slot.set_entry_point(0, 8);
  // The name in another case is the same DOS file.
  EXPECT_EQ(vfs::write_current_record_as_new_file(t.station, "12130001.op4").result, vfs::RecordWriteResult::exists);
  EXPECT_EQ(read_bytes(file), written);

  const vfs::RecordWrite no_folder = vfs::write_current_record_as_new_file(t.station, "NOWHERE\\12130001.OP4");
  EXPECT_EQ(no_folder.result, vfs::RecordWriteResult::failed);
  EXPECT_EQ(no_folder.error, ENOENT);
}

}  // namespace
