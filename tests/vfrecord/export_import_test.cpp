// Export and import: every shipped sample comes back byte for byte through JSON, any
// file of at least a header does too (odd floats, trailing bytes), the CSV reads in
// Python's csv module one row per entry with the documented columns, and import never
// overwrites.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "export_csv.h"
#include "export_json.h"
#include "import_json.h"
#include "pc/float_text.h"
#include "record_fields.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;

TEST(ExportImport, EveryShippedSampleComesBackByteForByte) {
  Scratch dir;
  const auto samples = shipped_samples();
  ASSERT_EQ(samples.size(), 19u);
  for (const auto& sample : samples) {
    const fs::path json = dir.path() / (sample.filename().string() + ".json");
    const fs::path back = dir.path() / sample.filename();
    ToolRun e = run_vfrecord({"export", "--format", "json", sample.string(), "-o", json.string()});
    ASSERT_EQ(e.status, 0) << e.err;
    ToolRun i = run_vfrecord({"import", json.string(), "-o", back.string()});
    ASSERT_EQ(i.status, 0) << i.err;
    EXPECT_EQ(read_file(back), read_file(sample)) << sample;
  }
}

// Files no test writes: NaN payloads, infinities, negative zero, a count that lies, odd
// bytes behind the entries, a header alone.
TEST(ExportImport, OddFilesSurviveTheJsonInMemory) {
  auto bits = [](uint32_t b) { return std::bit_cast<float>(b); };
  std::vector<std::string> files;
  vfrecord::RecordFields f;
  f.value_count = bits(0x7fc00123);
  f.test_code = -0.0f;
  f.interval_code = bits(0xff800000);
  f.stimulus_code = 1e-45f;
  f.outer_ring_code = -2147483647 - 1;
  f.inner_ring_code = static_cast<int32_t>(0xbf800000u);  // a negative float, as grid records hold
  f.entries = {{bits(0x7f800000), 0.1f, -32768, 32767, std::nullopt}, {3.4028235e38f, -1.5f, 1, 0, std::nullopt}};
  f.rest = std::string("\x00\xff\x7f", 3);
  files.push_back(vfrecord::encode_record(f));
  f.entries.clear();
  f.rest.clear();
  files.push_back(vfrecord::encode_record(f));
  for (const std::string& bytes : files) {
    auto decoded = vfrecord::decode_record(bytes);
    ASSERT_TRUE(decoded);
    std::string error;
    auto back = vfrecord::record_from_json(vfrecord::json_record("odd \"name\"\x81.OP4", *decoded), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(vfrecord::encode_record(*back), bytes);
  }
}

// The JSON of export is a contract: a sample, records whose names and floats need every
// escape, and among them files that are no record (refused, one line each), compared byte
// for byte with the reviewed text (tests/golden/vfrecord_export.json; a mismatch writes
// .actual beside it).
TEST(ExportImport, JsonIsByteForByteTheReviewedText) {
  auto bits = [](uint32_t b) { return std::bit_cast<float>(b); };
  Scratch dir;
  fs::copy_file(fs::path(VFS_SOURCE_DIR) / "station" / "LN1D01CC.OP4", dir.path() / "LN1D01CC.OP4");
  // A grid record (its points have no ring or place) with an odd name and odd floats.
  vfrecord::RecordFields grid;
  grid.value_count = 6;
  grid.test_code = -0.0f;
  grid.interval_code = 0;
  grid.stimulus_code = 1e-45f;
  grid.outer_ring_code = -5;
  grid.inner_ring_code = 7;
  grid.entries = {{0.1f, -1.5f, 3, 2, std::nullopt}, {3.4028235e38f, 2.0f, 80, 24, std::nullopt}};
  const std::string odd_name = "odd \"na\\me\"\x7f\x01.OP4";
  dir.write(odd_name, vfrecord::encode_record(grid));
  // A ring record of one entry under a name that is no UTF-8.
  vfrecord::RecordFields ring{3, -10, -2, 3000, 1, 1000000, {{2.25f, 0.31f, 3, 3, std::nullopt}}, ""};
  const std::string not_utf8 = "n\x81\xfe.OP4";
  dir.write(not_utf8, vfrecord::encode_record(ring));
  // Floats no record holds, and a file shorter than a header: refused.
  vfrecord::RecordFields nan = grid;
  nan.value_count = bits(0x7fc00000);
  nan.interval_code = bits(0x7f800000);
  nan.rest = std::string("\x00\xff", 2);
  dir.write("NAN.OP4", vfrecord::encode_record(nan));
  dir.write("SHORT.OP4", "abc");
  auto export_in_dir = [&](const std::vector<std::string>& files) {
    std::vector<std::string> args = {
        "-c", "cd \"$1\" && shift && \"$@\"", "sh", dir.path().string(), VFRECORD_BIN, "export", "--format", "json"};
    args.insert(args.end(), files.begin(), files.end());
    return run_program("sh", args);
  };

  const ToolRun r = export_in_dir({"LN1D01CC.OP4", "SHORT.OP4", odd_name, "NAN.OP4", not_utf8});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "vfrecord export: SHORT.OP4: not a record: shorter than a record header (3 of 24 bytes)\n"
            "vfrecord export: NAN.OP4: not a record: value count is not a number (0x7fc00000)\n");
  const fs::path golden = fs::path(VFS_GOLDEN_DIR) / "vfrecord_export.json";
  const std::string reviewed = read_file(golden);
  EXPECT_TRUE(!reviewed.empty() && r.out == reviewed) << "see " << golden.string() << ".actual";
  if (r.out != reviewed) std::ofstream(golden.string() + ".actual", std::ios::binary) << r.out;

  const ToolRun none = export_in_dir({"SHORT.OP4"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "[]\n");
}

// The bytes behind the entries go on a record's first row only, and no more of them than
// a record file can hold past its entries (2049 bytes in all): a longer tail is cut and
// says its length.
TEST(ExportImport, CsvWritesTheTrailingBytesOnceAndBounded) {
  auto hex = [](std::size_t bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) out += "ab";
    return out;
  };
  struct Case {
    std::size_t entries;
    std::size_t rest;
    std::string first_row;
  };
  const Case cases[] = {
      {3, 0, ""},
      {3, 2, hex(2)},
      {168, 9, hex(9)},
      {168, 10, hex(9) + "...(10 bytes)"},
      {168, 65536, hex(9) + "...(65536 bytes)"},
      {2, 2001, hex(2001)},
      {2, 2002, hex(2001) + "...(2002 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.rest) + " bytes behind");
    vfrecord::RecordFields f;
    f.entries.resize(c.entries);
    f.rest = std::string(c.rest, '\xab');
    std::vector<std::string> cells;
    std::istringstream rows(vfrecord::csv_rows("R.OP4", f));
    for (std::string row; std::getline(rows, row);) cells.push_back(row.substr(row.rfind(',') + 1));
    ASSERT_EQ(cells.size(), c.entries);
    EXPECT_EQ(cells[0], c.first_row);
    for (std::size_t k = 1; k < cells.size(); ++k) EXPECT_EQ(cells[k], "") << "row " << k + 1;
  }
}

// Files whose names a spreadsheet would take for formulas, named relative to the
// current folder (after "--", as a name may begin with "-"): their cells begin with
// "./"; other text gets a leading quote; numbers, negative ones too, stay numbers.
TEST(ExportImport, CsvCellsNeverBeginAFormula) {
  Scratch dir;
  const std::string sample = read_file(fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4");
  const std::vector<std::string> names = {"=cmd.OP4", "-x.OP4", "+y.OP4", "@z.OP4"};
  for (const std::string& name : names) dir.write(name, sample);
  std::vector<std::string> args = {
      "-c", "cd \"$1\" && shift && \"$@\"", "sh", dir.path().string(), VFRECORD_BIN, "export", "--"};
  args.insert(args.end(), names.begin(), names.end());
  const ToolRun r = run_program("sh", args);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream rows(r.out);
  std::string row;
  std::getline(rows, row);  // the header
  std::set<std::string> files;
  std::size_t negative = 0;
  while (std::getline(rows, row)) {
    std::istringstream cells(row);
    std::string cell;
    std::getline(cells, cell, ',');
    files.insert(cell);
    while (std::getline(cells, cell, ',')) {
      ASSERT_TRUE(cell.empty() || std::string("=+@").find(cell[0]) == std::string::npos) << row;
      if (!cell.empty() && cell[0] == '-') {
        EXPECT_TRUE(pc::parse_float_text(cell)) << cell;
        ++negative;
      }
    }
  }
  EXPECT_EQ(files, (std::set<std::string>{"./=cmd.OP4", "./-x.OP4", "./+y.OP4", "./@z.OP4"}));
  EXPECT_GT(negative, 0u);  // the sample's test code, -10

  struct Case {
    const char* text;
    const char* cell;
  };
  for (const Case& c : {Case{"=SUM(A1)", "'=SUM(A1)"}, Case{"-1+2", "'-1+2"}, Case{"@x,y", "\"'@x,y\""},
                        Case{"+", "'+"}, Case{"a=b", "a=b"}, Case{"", ""}}) {
    EXPECT_EQ(vfrecord::csv_text_cell(c.text), c.cell);
  }
  for (const Case& c : {Case{"=cmd.OP4", "./=cmd.OP4"}, Case{"-d/x.OP4", "./-d/x.OP4"}, Case{"d/=x.OP4", "d/=x.OP4"},
                        Case{"/abs/=x.OP4", "/abs/=x.OP4"}, Case{"@a,b.OP4", "\"./@a,b.OP4\""}}) {
    EXPECT_EQ(vfrecord::csv_file_cell(c.text), c.cell);
  }
}

TEST(ExportImport, ImportNeverOverwritesAndRejectsBadJson) {
  Scratch dir;
  const fs::path sample = fs::path(VFS_SOURCE_DIR) / "station" / "EL1D0209.OP4";
  const fs::path json = dir.path() / "r.json";
  ASSERT_EQ(run_vfrecord({"export", "--format=json", sample.string(), "-o", json.string()}).status, 0);
  const fs::path existing = dir.write("OLD.OP4", "keep me");
  ToolRun r = run_vfrecord({"import", json.string(), "-o", existing.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not overwritten"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(existing), "keep me");

  for (const std::string& bad : {std::string("{"), std::string("[]"), std::string("{\"value_count\": 3}"),
                                 std::string("[{\"value_count\":0,\"test_code\":0,\"interval_code\":0,"
                                             "\"stimulus_code\":0,\"outer_ring_code\":1e3,\"inner_ring_code\":0,"
                                             "\"entries\":[]}]")}) {
    const fs::path in = dir.write("bad.json", bad);
    const fs::path out = dir.path() / "NEW.OP4";
    ToolRun b = run_vfrecord({"import", in.string(), "-o", out.string()});
    EXPECT_EQ(b.status, 1) << bad;
    EXPECT_EQ(std::count(b.err.begin(), b.err.end(), '\n'), 1) << b.err;
    EXPECT_FALSE(fs::exists(out)) << bad;
  }
}

TEST(ExportImport, CsvOfTheSamplesReadsInPythonOneRowPerEntry) {
  Scratch dir;
  const fs::path csv = dir.path() / "all.csv";
  ToolRun e = run_vfrecord({"export", (fs::path(VFS_SOURCE_DIR) / "station").string(), "-o", csv.string()});
  ASSERT_EQ(e.status, 0) << e.err;
  std::size_t entries = 0;
  for (const auto& sample : shipped_samples()) entries += (fs::file_size(sample) - 24) / 12;
  const fs::path script =
      dir.write("read.py",
                "import csv, sys\n"
                "rows = list(csv.DictReader(open(sys.argv[1], newline='')))\n"
                "print(len(rows))\n"
                "print(','.join(rows[0].keys()))\n"
                "print(len({r['file'] for r in rows}))\n"
                "r = [r for r in rows if r['file'].endswith('LN1D01CC.OP4')][0]\n"
                "print(r['entry'], r['point'], r['level'], r['ring'], r['quadrant'], r['x'], r['y'],"
                " float(r['value']), float(r['test_code']))\n");
  ToolRun py = run_program("python3", {script.string(), csv.string()});
  ASSERT_EQ(py.status, 0) << py.err;
  EXPECT_EQ(py.out, std::to_string(entries) + "\n" +
                        "file,value_count,test_code,interval_code,stimulus_code,outer_ring_code,inner_ring_code,"
                        "entry,time_s,value,point,level,ring,quadrant,x,y,trailing\n"
                        "19\n"
                        "1 3 3 1 2 338 194 0.31 -10.0\n");
}

}  // namespace
