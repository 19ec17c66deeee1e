// check: the shipped samples pass; each kind of damage (what no command but check takes
// for a record) is named and makes the status 1, whatever else is checked alongside.
#include <gtest/gtest.h>

#include <bit>

#include "record_check.h"
#include "record_fields.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;

TEST(Check, ShippedSamplesAreWellFormed) {
  // Checking the whole station directory must pass, print 19 lines and report no damage.
  ToolRun r = run_vfrecord({"check", (fs::path(VFS_SOURCE_DIR) / "station").string()});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 19) << r.out;
  EXPECT_EQ(r.out.find("damaged"), std::string::npos) << r.out;
}

std::string sample_bytes() { return read_file(fs::path(VFS_SOURCE_DIR) / "station" / "LN1D01CC.OP4"); }

TEST(Check, EachDamageIsNamed) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const std::string good = sample_bytes();
  // Overwrites four bytes at offset with bits, low byte first; with_short does the same with two
  // bytes.
  auto with_float = [&](std::size_t offset, uint32_t bits) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[offset + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (8 * i));
    return b;
  };
  auto with_short = [&](std::size_t offset, int16_t v) {
    std::string b = good;
    b[offset] = static_cast<char>(v & 0xff);
    b[offset + 1] = static_cast<char>((v >> 8) & 0xff);
    return b;
  };
  // Records have a 24-byte header and 12-byte entries, counted from 1. In each entry the time is
  // at +0, the value at +4, the point at +8 and the level at +10, so 24 + 12 * 5 + 4 is entry 6's
  // value. The count is in cells, three per entry: 288 cells are 96 entries, 24 + 96 * 12 = 1176
  // bytes, and 287 is no whole number of entries.
  const Case cases[] = {
      {"EMPTY.OP4", "", "empty file"},
      {"HEAD.OP4", good.substr(0, 10), "shorter than a record header"},
      {"SHORT.OP4", good.substr(0, good.size() - 12), "shorter than its count"},
      {"LONG.OP4", good + std::string(12, '\0'), "longer than its count"},
      {"HUGE.OP4", good + std::string(4096, '\0'),
       "longer than its count: 288 cells make 1176 bytes, the file has more "
       "than 2048"},
      {"NANCOUNT.OP4", with_float(0, 0x7fc00000), "value count is not a number"},
      {"ODDCOUNT.OP4", with_float(0, std::bit_cast<uint32_t>(287.0f)), "no whole number of entries"},
      {"NANVALUE.OP4", with_float(24 + 12 * 5 + 4, 0x7fc00000), "entry 6: value is not a number"},
      {"NANTIME.OP4", with_float(24 + 12 * 2, 0xff800000), "entry 3: time is not a number"},
      {"POINT.OP4", with_short(24 + 12 * 7 + 8, 9), "entry 8: point 9 outside the layout of 8 points"},
      {"POINT0.OP4", with_short(24 + 8, 0), "entry 1: point 0 outside"},
      {"LEVEL.OP4", with_short(24 + 12 * 3 + 10, 4), "entry 4: level 4 outside"},
      // A count below zero that the station once loaded over the previous record's header.
      {"NEGCOUNT.OP4", std::string("\x00\x00\x40\xc0", 4) + std::string(32, '\0'),
       "value count -3 is no cell count (0 to 506)"},
      {"TRIALS.jsonl", "{\"calendar_time\":1765627200,\"preset\":6}\n", "value count 2.6186847e+20 is no cell count"},
  };
  Scratch dir;
  // One good sample goes first so the run shows that a good file still reports "ok" while the
  // others make the status 1.
  std::vector<std::string> args{"check", (fs::path(VFS_SOURCE_DIR) / "station" / "LN1D01CC.OP4").string()};
  for (const Case& c : cases) {
    args.push_back(dir.write(c.name, c.bytes).string());
    // record_fault is checked directly as well, so each message can be matched apart from the
    // tool's output.
    auto fault = vfrecord::record_fault(c.bytes);
    ASSERT_TRUE(fault) << c.name;
    EXPECT_NE(fault->find(c.says), std::string::npos) << c.name << ": " << *fault;
  }
  ToolRun r = run_vfrecord(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("LN1D01CC.OP4: ok\n"), std::string::npos) << r.out;
  for (const Case& c : cases) {
    EXPECT_NE(r.out.find(std::string(c.name) + ": damaged: "), std::string::npos) << c.name << "\n" << r.out;
  }
}

}  // namespace
