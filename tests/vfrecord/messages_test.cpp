// Messages quote text from outside (file names, command-line words, pieces of an
// imported JSON) escaped and cut: whatever a name or a file holds, each message is one
// line of printable text, and the words around the quoted piece are intact.
#include <gtest/gtest.h>

#include "tool_run.h"

namespace {

using namespace vfrecord_test;

// One line, no control byte before its end, no longer than a few quoted pieces.
void expect_one_printable_line(const std::string& text) {
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  EXPECT_TRUE(std::none_of(text.begin(), text.end() - 1, [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  })) << text;
  EXPECT_LT(text.size(), 600u) << text.substr(0, 600);
}

TEST(Messages, NamesAndWordsFromOutsideAreEscaped) {
  Scratch dir;
  const std::string d = dir.path().string();
  const fs::path odd = dir.write("\x1b[31mRED\nX\xff.OP4", "abc");
  const std::string shown = d + "/\\x1B[31mRED\\x0AX\\xFF.OP4";
  const struct {
    std::vector<std::string> args;
    int status;
    bool on_stdout;
    std::string line;
  } cases[] = {
      {{"show", odd.string()},
       1,
       false,
       "vfrecord show: " + shown + ": not a record: shorter than a record header (3 of 24 bytes)\n"},
      {{"check", odd.string()}, 1, true, shown + ": damaged: shorter than a record header (3 of 24 bytes)\n"},
      {{"check", d + "/\x1b[2Jgone\n.OP4"},
       2,
       false,
       "vfrecord check: " + d + "/\\x1B[2Jgone\\x0A.OP4: no such file or directory\n"},
      {{"export", "--format", "x\x1b[0m\ny", odd.string()},
       2,
       false,
       "vfrecord export: --format is csv or json, not 'x\\x1B[0m\\x0Ay'\n"},
      {{"export", odd.string(), "--colour\x07"}, 2, false, "vfrecord export: unknown option --colour\\x07\n"},
      {{"fro\x1bnicate\n"}, 2, false, "vfrecord: unknown command 'fro\\x1Bnicate\\x0A' (try vfrecord --help)\n"},
      {{"import", odd.string(), "-o", d + "/N.OP4"},
       1,
       false,
       "vfrecord import: " + shown + ": not JSON: not a value at byte 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ToolRun r = run_vfrecord(c.args);
    EXPECT_EQ(r.status, c.status);
    const std::string& said = c.on_stdout ? r.out : r.err;
    expect_one_printable_line(said);
    EXPECT_EQ(said, c.line);
  }
}

// A record and the journal beside it under such a name: show's first line and the note
// on the journal that cannot be used are one printable line each.
TEST(Messages, AJournalBesideANameFromOutsideIsNamedEscaped) {
  Scratch dir;
  const std::string name = "\x1b[31mRED\nX\xff";
  const fs::path record = dir.write(name + ".OP4", read_file(fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4"));
  dir.write(name + ".jsonl", "{");
  const std::string shown = dir.path().string() + "/\\x1B[31mRED\\x0AX\\xFF";
  ToolRun r = run_vfrecord({"show", record.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), shown + ".OP4\n");
  expect_one_printable_line(r.err);
  EXPECT_EQ(r.err.rfind("vfrecord show: " + shown + ".OP4: journal " + shown + ".jsonl: ", 0), 0u) << r.err;
}

// A number of 100,000 digits and a string as long, with an escape sequence in it, are
// quoted by their first 200 characters.
TEST(Messages, HugeValuesOfAnImportedJsonAreCut) {
  Scratch dir;
  const std::string digits(100000, '7');
  const std::string header = R"("test_code": 0, "interval_code": 0, "stimulus_code": 0, "inner_ring_code": 0, )";
  const struct {
    std::string json;
    std::string said;
  } cases[] = {
      {R"({"value_count": 0, "outer_ring_code": )" + digits + ", " + header + R"("entries": []})",
       "\"outer_ring_code\" is no integer in range: " + digits.substr(0, 200) + "..."},
      {R"({"value_count": "\u001b[31m)" + digits + "\", " + header + R"("outer_ring_code": 0, "entries": []})",
       "\"value_count\" is no float: \\x1B[31m" + digits.substr(0, 195) + "..."},
  };
  for (const auto& c : cases) {
    const fs::path json = dir.write("big.json", c.json);
    ToolRun r = run_vfrecord({"import", json.string(), "-o", (dir.path() / "N.OP4").string()});
    EXPECT_EQ(r.status, 1);
    expect_one_printable_line(r.err);
    EXPECT_EQ(r.err, "vfrecord import: " + json.string() + ": " + c.said + "\n");
  }
}

}  // namespace
