// The walk over FILE...: directories give their records (subfolders too, in name order,
// any case of the extension) and nothing else; a file that cannot be read is one line
// on standard error and status 1 for every command, and the others are still done;
// anything named that is no regular file is refused without being read; what check calls
// damaged is no record for any command.
#include "record_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "command_line.h"
#include "commands.h"
#include "export_csv.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;

TEST(RecordWalk, DirectoriesGiveTheirRecordsInNameOrder) {
  Scratch dir;
  fs::create_directories(dir.path() / "b" / "deep");
  fs::create_directories(dir.path() / "a.OP4");  // a folder named like a record is walked
  for (const char* name : {"b/deep/Z.OP4", "b/Y.op1", "b/notes.txt", "b/X.OP", "b/W.OPXX", "a.OP4/V.Op9", "U.OPQ"})
    dir.write(name, "");
  const vfrecord::CommandRow check = vfrecord::check_command();
  const vfrecord::CommandLine line = vfrecord::parse_command_line(
      check, {(dir.path() / "b").string(), (dir.path() / "U.OPQ").string(), (dir.path() / "a.OP4").string()});
  std::vector<std::string> found;
  const vfrecord::RecordWalk walk(line);
  for (const auto& f : walk.files()) found.push_back(fs::relative(f, dir.path()).string());
  EXPECT_EQ(found, (std::vector<std::string>{"b/Y.op1", "b/deep/Z.OP4", "U.OPQ", "a.OP4/V.Op9"}));
}

// Each input that cannot be read is one line and status 1 for every command, and the
// others are still done. /proc/self/mem opens but cannot be read from its start; a
// named pipe (nothing ever opens its other end) would hold the read for ever and
// /dev/zero would fill memory, so neither is read at all; a directory given to import
// is no file either.
TEST(RecordWalk, AnInputThatCannotBeReadIsReportedAndTheOthersAreDone) {
  Scratch dir;
  const fs::path pipe = dir.path() / "PIPE.OP4";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string sample = (fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4").string();
  const fs::path pictures = dir.path() / "pictures";
  const fs::path made = dir.path() / "NEW.OP4";
  const struct {
    std::string input;
    std::string why;
  } inputs[] = {
      {"/proc/self/mem", "cannot read"},
      {pipe.string(), "not a regular file (a named pipe)"},
      {"/dev/zero", "not a regular file (a character device)"},
  };
  for (const auto& [input, why] : inputs) {
    const std::vector<std::vector<std::string>> cases = {
        {"show", input, sample},
        {"export", input, sample},
        {"check", input, sample},
        {"render", input, sample, "-o", pictures.string()},
        {"import", input, "-o", made.string()},
    };
    for (const auto& args : cases) {
      SCOPED_TRACE(args[0] + " " + input);
      fs::remove_all(pictures);
      ToolRun r = run_vfrecord_bounded(args);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(r.err, "vfrecord " + args[0] + ": " + input + ": " + why + "\n");
      if (args[0] == "import") {
        EXPECT_FALSE(fs::exists(made));
      } else {
        EXPECT_NE(args[0] == "render" ? read_file(pictures / "LN1D01CC.OP4.png") : r.out, "");
      }
    }
  }
  ToolRun import = run_vfrecord({"import", dir.path().string(), "-o", made.string()});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err, "vfrecord import: " + dir.path().string() + ": not a regular file (a directory)\n");
  EXPECT_FALSE(fs::exists(made));
}

// A file that check calls damaged is no record for any command: a count below zero (which
// show once printed as a record of no entries, and render drew over the header the station
// had before) and text. Each is refused with one line, the sample named with it is still
// done, and the status is 1.
TEST(RecordWalk, WhatCheckCallsDamagedIsRefusedByEveryCommand) {
  Scratch dir;
  const std::string sample = (fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4").string();
  const struct {
    std::string name;
    std::string bytes;
    std::string why;
  } files[] = {
      {"NEG.OP4", std::string("\x00\x00\x40\xc0", 4) + std::string(32, '\0'),
       "value count -3 is no cell count (0 to 506)"},
      {"NOTES.OP4", "seen twice\n", "shorter than a record header (11 of 24 bytes)"},
  };
  for (const auto& f : files) {
    const std::string file = dir.write(f.name, f.bytes).string();
    const fs::path pictures = dir.path() / "pictures";
    const struct {
      std::vector<std::string> args;
      bool said_on_stdout;
    } commands[] = {
        {{"show", file, sample}, false},
        {{"export", file, sample}, false},
        {{"render", file, sample, "-o", pictures.string(), "--station", VFS_STATION_DIR}, false},
        {{"check", file, sample}, true},
    };
    for (const auto& c : commands) {
      SCOPED_TRACE(c.args[0] + " " + f.name);
      fs::remove_all(pictures);
      const ToolRun r = run_vfrecord(c.args);
      EXPECT_EQ(r.status, 1) << r.err;
      if (c.said_on_stdout) {
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, file + ": damaged: " + f.why + "\n" + sample + ": ok\n");
      } else {
        EXPECT_EQ(r.err, "vfrecord " + c.args[0] + ": " + file + ": not a record: " + f.why + "\n");
        EXPECT_NE(c.args[0] == "render" ? read_file(pictures / "LN1D01CC.OP4.png") : r.out, "");
      }
      if (c.args[0] == "render") {
        EXPECT_EQ(entries(pictures), std::vector<std::string>{"LN1D01CC.OP4.png"});
      }
      if (c.args[0] == "show") {
        EXPECT_EQ(r.out.find(f.name), std::string::npos) << r.out;
      }
    }
  }
}

// A record's header (504 cells, 168 entries) and 8 MiB of zeros, read under a memory
// bound: damaged for each command, said once, and no command needs the whole file in
// memory, let alone many times over (export's CSV once wrote the tail on each row).
TEST(RecordWalk, AFileLongerThanAnyRecordIsDamagedAndNeedsLittleMemory) {
  Scratch dir;
  std::string bytes(24 + 8 * 1024 * 1024, '\0');
  bytes.replace(0, 4, std::string("\x00\x00\xfc\x43", 4));  // 504.0f
  const std::string big = dir.write("BIG.OP4", bytes).string();
  const std::string beyond = ": longer than its count: 504 cells make 2040 bytes, the file has more than 2048\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  } cases[] = {
      {{"check", big}, big + ": damaged" + beyond, ""},
      {{"show", big}, "", "vfrecord show: " + big + ": not a record" + beyond},
      {{"export", big}, vfrecord::csv_header(), "vfrecord export: " + big + ": not a record" + beyond},
      {{"export", "--format", "json", big}, "[]\n", "vfrecord export: " + big + ": not a record" + beyond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ToolRun r = run_vfrecord_bounded(c.args);
    EXPECT_EQ(r.status, 1) << r.err.substr(0, 2000);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
