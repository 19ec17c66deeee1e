// The walk over FILE...: directories give their records (subfolders too, in name order,
// any case of the extension) and nothing else; a file that cannot be read is one line
// on standard error and status 1 for every command, and the others are still done.
#include "record_walk.h"

#include <gtest/gtest.h>

#include "command_line.h"
#include "commands.h"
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

// /proc/self/mem opens but cannot be read from its start; a directory given to import
// cannot be read either.
TEST(RecordWalk, AnUnreadableFileIsReportedAndTheOthersAreDone) {
  Scratch dir;
  const std::string sample = (fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4").string();
  const std::string unreadable = "/proc/self/mem";
  const std::vector<std::vector<std::string>> cases = {
      {"show", unreadable, sample},
      {"export", unreadable, sample},
      {"check", unreadable, sample},
      {"render", unreadable, sample, "-o", (dir.path() / "pictures").string()},
  };
  for (const auto& args : cases) {
    ToolRun r = run_vfrecord(args);
    EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
    EXPECT_EQ(r.err, "vfrecord " + args[0] + ": " + unreadable + ": cannot read\n");
    EXPECT_NE(args[0] == "render" ? read_file(dir.path() / "pictures" / "LN1D01CC.OP4.png") : r.out, "") << args[0];
  }
  ToolRun import = run_vfrecord({"import", dir.path().string(), "-o", (dir.path() / "NEW.OP4").string()});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err, "vfrecord import: " + dir.path().string() + ": cannot read\n");
  EXPECT_FALSE(fs::exists(dir.path() / "NEW.OP4"));
}

}  // namespace
