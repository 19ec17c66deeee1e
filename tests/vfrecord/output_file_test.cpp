// Output files are whole or absent: with each system call of a write failed in turn, the
// output is what it was or holds every byte and no temporary is left, for both rules of
// a taken name; end to end, each command keeps its rule (export and render replace,
// import refuses) and a file-size limit leaves no part of any output; a standard output
// that cannot be written fails the run.
#include "output_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "pc/failing_syscalls.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;
using vfrecord::OutputFault;
using vfrecord::WhenTaken;

// The number (from 1) of the link or rename that gave the output its name; 0 when the
// run made none.
int commit_call() {
  const auto& calls = failing_syscalls::calls;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i] == "link" || calls[i] == "rename") return static_cast<int>(i + 1);
  return 0;
}

TEST(OutputFile, FailingEachSystemCallInTurnLeavesTheOldFileOrTheWholeNewOne) {
  struct Case {
    WhenTaken when_taken;
    bool name_taken;
  };
  const std::string bytes = "every byte of the new output";
  for (const Case& c : {Case{WhenTaken::replace, true}, Case{WhenTaken::replace, false}, Case{WhenTaken::refuse, false},
                        Case{WhenTaken::refuse, true}}) {
    bool completed_without_failure = false;
    bool past_refusal = false;
    int fail_at = 1;
    for (; !completed_without_failure && !past_refusal; ++fail_at) {
      ASSERT_LT(fail_at, 100);
      const bool refuse = c.when_taken == WhenTaken::refuse;
      SCOPED_TRACE(std::string(refuse ? "refuse" : "replace") + (c.name_taken ? ", name taken" : "") +
                   ", failing call " + std::to_string(fail_at));
      Scratch dir;
      dir.write("OTHER", "other");
      if (c.name_taken) dir.write("OUT", "old");
      failing_syscalls::reset(fail_at);
      const auto fault = vfrecord::write_output_file(dir.path() / "OUT", bytes, c.when_taken, failing_syscalls::table);
      completed_without_failure = failing_syscalls::failed_call().empty();
      // A refused name is already the fault; failing the cleanup after it would be a
      // second one, which this table does not make.
      past_refusal = refuse && c.name_taken && commit_call() != 0 && fail_at >= commit_call();

      const std::string now = fs::exists(dir.path() / "OUT") ? read_file(dir.path() / "OUT") : "<absent>";
      const std::string before = c.name_taken ? "old" : "<absent>";
      if (completed_without_failure) {
        EXPECT_EQ(fault.has_value(), refuse && c.name_taken);
        if (fault) {
          EXPECT_EQ(*fault, OutputFault::taken);
        }
      }
      if (!fault) {
        EXPECT_EQ(now, bytes);
      }
      // Nothing in between: the state before, or (a failure after the name changed hands,
      // when the folder's sync fails) the whole new file; never a part, never a refused
      // name replaced.
      if (refuse && c.name_taken) {
        EXPECT_EQ(now, before);
      } else {
        EXPECT_TRUE(now == before || now == bytes) << now;
      }
      EXPECT_EQ(entries(dir.path()),
                (now == "<absent>" ? std::vector<std::string>{"OTHER"} : std::vector<std::string>{"OTHER", "OUT"}));
      EXPECT_EQ(read_file(dir.path() / "OTHER"), "other");
    }
    EXPECT_GT(fail_at, 10);  // open, the writes, fsync, close, the link or rename ... each failed once
  }
}

// The commands' outputs of a sample: export's CSV, render's picture, import's record.
struct CommandOutput {
  const char* command;
  std::vector<std::string> args_before_out;
  const char* out_name;
};

std::vector<CommandOutput> outputs(const fs::path& json) {
  const std::string sample = (fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4").string();
  return {{"export", {"export", sample, "-o"}, "OUT.csv"},
          {"render", {"render", sample, "-o"}, "OUT.png"},
          {"import", {"import", json.string(), "-o"}, "OUT.OP4"}};
}

fs::path exported_json(const Scratch& dir) {
  const fs::path json = dir.path() / "in.json";
  const std::string sample = (fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4").string();
  EXPECT_EQ(run_vfrecord({"export", "--format", "json", sample, "-o", json.string()}).status, 0);
  return json;
}

TEST(OutputFile, ExportAndRenderReplaceATakenNameImportRefusesIt) {
  Scratch in;
  for (const CommandOutput& c : outputs(exported_json(in))) {
    Scratch dir;
    const fs::path out = dir.path() / c.out_name;
    std::vector<std::string> args = c.args_before_out;
    args.push_back(out.string());
    ASSERT_EQ(run_vfrecord(args).status, 0) << c.command;
    const std::string written = read_file(out);
    dir.write(c.out_name, "old");
    ToolRun again = run_vfrecord(args);
    if (std::string(c.command) == "import") {
      EXPECT_EQ(again.status, 1);
      EXPECT_EQ(read_file(out), "old");
    } else {
      EXPECT_EQ(again.status, 0) << c.command << ": " << again.err;
      EXPECT_EQ(read_file(out), written) << c.command;
    }
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{c.out_name}) << c.command;
  }
}

// The limit (512 bytes in the shell's blocks) is far below each output; the old file
// is one byte long and is never written again.
TEST(OutputFile, AFileSizeLimitLeavesNoPartOfAnOutput) {
  Scratch in;
  for (const CommandOutput& c : outputs(exported_json(in))) {
    for (bool name_taken : {false, true}) {
      if (name_taken && std::string(c.command) == "import") continue;  // refused before any write
      SCOPED_TRACE(std::string(c.command) + (name_taken ? ", name taken" : ""));
      Scratch dir;
      const fs::path out = dir.path() / c.out_name;
      if (name_taken) dir.write(c.out_name, "o");
      std::vector<std::string> args = c.args_before_out;
      args.push_back(out.string());
      ToolRun r = run_vfrecord(args, "ulimit -f 1");
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(entries(dir.path()), name_taken ? std::vector<std::string>{c.out_name} : std::vector<std::string>{});
      if (name_taken) {
        EXPECT_EQ(read_file(out), "o");
      }
    }
  }
}

// /dev/full takes no byte: each command that writes standard output says so and fails.
TEST(OutputFile, AStandardOutputThatCannotBeWrittenFailsTheRun) {
  const std::string sample = (fs::path(VFS_STATION_DIR) / "LN1D01CC.OP4").string();
  const struct {
    std::vector<std::string> args;
    const char* who;
  } cases[] = {
      {{"show", sample}, "vfrecord show"},
      {{"export", sample}, "vfrecord export"},
      {{"export", "--format", "json", sample}, "vfrecord export"},
      {{"check", sample}, "vfrecord check"},
      {{"--help"}, "vfrecord"},
  };
  for (const auto& c : cases) {
    ToolRun r = run_program(VFRECORD_BIN, c.args, "", "/dev/full");
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, std::string(c.who) + ": cannot write standard output\n");
  }
}

}  // namespace
