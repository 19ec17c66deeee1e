// The command line: the parser takes what a command's row declares; --help for the
// program and each command comes from the rows; bad use is one line on standard error
// and status 2; show prints the header's meaning and the entry table.
#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "commands.h"
#include "header_meaning.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;

// The program's help must list each command, and each command's own --help must exit 0 with text
// that starts with its usage line.
TEST(CommandLine, HelpForEachCommand) {
  ToolRun all = run_vfrecord({"--help"});
  EXPECT_EQ(all.status, 0);
  for (const char* command : {"show", "export", "import", "check", "render", "index", "exams", "subjects"}) {
    // The two leading spaces and the trailing space match the name as a word at the listing's
    // indent, not anywhere else in the text.
    EXPECT_NE(all.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    ToolRun one = run_vfrecord({command, "--help"});
    EXPECT_EQ(one.status, 0) << command;
    // An rfind at position 0 that returns 0 is a prefix test.
    EXPECT_EQ(one.out.rfind(std::string("usage: vfrecord ") + command, 0), 0u) << one.out;
  }
}

TEST(CommandLine, TheParserTakesWhatTheRowDeclares) {
  using vfrecord::OptionRow;
  // The row "try" takes one or more operands, with "no file named" when there are none; --format
  // is limited to csv or json and defaults to csv; -o carries "no -o", which the cases show is
  // raised when it is absent; --width has neither a list of values nor a default.
  const vfrecord::CommandRow row{"try",
                                 {"FILE...", 1, vfrecord::kAnyNumber, "no file named"},
                                 "",
                                 "",
                                 {OptionRow{"--format", "FORMAT", "", {"csv", "json"}, "csv"},
                                  OptionRow{"-o", "OUT", "", {}, nullptr, "no -o"}, OptionRow{"--width", "N", ""}},
                                 nullptr};
  // When error is empty the parse must succeed and format and operands are checked; otherwise only
  // the message is compared.
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: parsed
    std::string format = "";
    std::vector<std::string> operands = {};
  };
  // The cases show that --format=json is taken as a value but -o=x is an unknown option; "-" is an
  // operand; --help alone skips the checks for -o and operands; after "--" every word is an
  // operand, even "--help" and a second "--".
  const Case cases[] = {
      {{"f", "-o", "x"}, "", "csv", {"f"}},
      {{"--format=json", "f", "-", "-o", "x"}, "", "json", {"f", "-"}},
      {{"--format", "json", "-o", "x", "f", "g"}, "", "json", {"f", "g"}},
      {{"--format", "xml", "f", "-o", "x"}, "--format is csv or json, not 'xml'"},
      {{"f"}, "no -o"},
      {{"-o", "x"}, "no file named"},
      {{"f", "-o", "x", "-o", "y"}, "option -o given twice"},
      {{"f", "-o"}, "option -o needs a value"},
      {{"f", "-o", "x", "--colour", "red"}, "unknown option --colour"},
      {{"f", "-o=x"}, "unknown option -o=x"},
      {{"--help"}, "", "csv", {}},
      {{"-o", "x", "--", "-f", "--help", "--"}, "", "csv", {"-f", "--help", "--"}},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    // Joining the arguments names the failing case in gtest's output.
    SCOPED_TRACE(joined);
    try {
      // A failed parse throws UsageError; a case that expects success and throws reaches the catch
      // and fails there, because what() is compared with "".
      const vfrecord::CommandLine line = vfrecord::parse_command_line(row, c.args);
      EXPECT_EQ(c.error, "");
      // Where --format is not given the row's default "csv" is the value.
      EXPECT_EQ(line.value("--format"), c.format);
      EXPECT_EQ(line.operands, c.operands);
      EXPECT_EQ(line.help, c.args[0] == "--help");
      // Every case that parses gives -o x except the --help case, where -o is absent.
      EXPECT_EQ(line.value("-o"), line.help ? std::nullopt : std::optional<std::string>("x"));
      // --width is never given and has no default, so its value is an empty optional.
      EXPECT_FALSE(line.value("--width"));
    } catch (const vfrecord::UsageError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

// Every option of a row is in its command's synopsis and option lines, with its
// allowed values and default; the program's help lists each command's summary.
TEST(CommandLine, HelpComesFromTheRows) {
  // This calls the in-process run_vfrecord with string streams, not the built tool, and each call
  // must exit 0.
  auto help = [](const std::vector<std::string>& args) {
    std::ostringstream out, err;
    EXPECT_EQ(vfrecord::run_vfrecord(args, out, err), 0);
    return out.str();
  };
  const std::string program = help({"--help"});
  for (const vfrecord::CommandRow& row : vfrecord::command_table()) {
    SCOPED_TRACE(row.name);
    EXPECT_NE(program.find(row.summary), std::string::npos);
    const std::string text = help({row.name, "--help"});
    // "help NAME" must print exactly what "NAME --help" prints.
    EXPECT_EQ(help({"help", row.name}), text);
    EXPECT_NE(text.find(row.description), std::string::npos);
    // The synopsis is the text before the row's description.
    const std::string synopsis = text.substr(0, text.find(row.description));
    for (const vfrecord::OptionRow& option : row.options) {
      std::string value = option.value_name;
      // A list of allowed values takes the place of the value name, joined by '|', for example
      // "--format csv|json".
      if (!option.allowed.empty()) {
        value.clear();
        for (const auto& v : option.allowed) value += (value.empty() ? "" : "|") + v;
      }
      const std::string item = std::string(option.name) + " " + value;
      // An option with a missing message is required and appears bare after a space, as in " -o
      // OUT"; any other option is bracketed, as in "[--format csv|json]".
      EXPECT_NE(synopsis.find(option.missing ? " " + item : "[" + item + "]"), std::string::npos) << item;
      const auto line_start = text.find("\n  " + item + " ");
      ASSERT_NE(line_start, std::string::npos) << item;
      // The option's line runs from after the newline up to the next newline.
      const std::string line = text.substr(line_start + 1, text.find('\n', line_start + 1) - line_start - 1);
      EXPECT_NE(line.find(option.help), std::string::npos) << line;
      if (option.default_value) {
        // A default of csv must appear as "(default csv)" on the option's line.
        EXPECT_NE(line.find(std::string("(default ") + option.default_value + ")"), std::string::npos) << line;
      }
    }
  }
}

TEST(CommandLine, BadUseIsOneLineAndStatusTwo) {
  // The sample is a shipped record, so the failures come from the arguments.
  const std::string sample = (fs::path(VFS_SOURCE_DIR) / "station" / "EL1D0209.OP4").string();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"show"},
      {"show", "/no/such/file.OP4"},
      {"export", "--format", "xml", sample},
      {"export", "--colour", sample},
      {"import", "a.json"},
      {"render", sample},
      {"render", sample, "-o", "x.png", "--view", "pie"},
      {"render", sample, "-o", "x.png", "--width", "wide"},
      {"render", sample, "-o", "x.png", "--scale", "5"},
      {"export", sample, "-o"},
      {"index", "A", "B"},
      {"exams", "--eye", "up"},
      {"exams", "--format", "xml"},
      {"exams", "--subject"},
      {"subjects", "A", "B"},
  };
  for (const auto& args : cases) {
    ToolRun r = run_vfrecord(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
    // Exactly one newline means the message is a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("vfrecord", 0), 0u) << r.err;
  }
}

TEST(CommandLine, ShowDecodesTheHeaderAndTabulatesTheEntries) {
  // LN1D01CC.OP4 has 288 counted values, which the show output reports as 96 entries, three values
  // to an entry.
  ToolRun r = run_vfrecord({"show", (fs::path(VFS_SOURCE_DIR) / "station" / "LN1D01CC.OP4").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line : {"value count     288 (96 entries)",
                           "test code       -10: preset 10 (test mode 1, 4 levels); entries at 4 levels (0..3)",
                           "interval code   -2: interval 0 to 2 s", "stimulus code   3000: size 3 mm, colour 0",
                           "ring codes      1 1000000: 8 points; per quadrant ring 1: 1, ring 15: 1",
                           "entry      time_s  value  point  level  ring  quadrant    x    y",
                           "    1   2.2519414   0.31      3      3     1         2  338  194"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out.substr(0, 600);
  }
}

// The test code's words come from the station's preset table: its test mode and levels,
// and the levels that depend on parameter 11.
TEST(CommandLine, ShowNamesThePresetsTestModeAndLevels) {
  struct Case {
    float code;
    const char* meaning;
  };
  vfrecord::RecordFields f;
  // The two entries are at levels 0 and 2, so every meaning ends "entries at 2 levels (0..2)": two
  // distinct levels spanning 0 to 2.
  f.entries = {{1.0f, 0.5f, 1, 0, {}}, {2.0f, 0.5f, 2, 2, {}}};
  // A negative code names a preset (-8 is preset 8), and -16 lies past the station's 15; a
  // positive code is a test mode with no preset.
  for (const Case& c :
       {Case{-1, "preset 1 (test mode 2, 1 level); entries at 2 levels (0..2)"},
        Case{-8, "preset 8 (test mode 1, 1 level, 4 with parameter 11 set); entries at 2 levels (0..2)"},
        Case{-15, "preset 15 (test mode 1, 4 levels); entries at 2 levels (0..2)"},
        Case{-16, "preset 16, not one of the station's 15; entries at 2 levels (0..2)"},
        Case{2, "test mode 2 without a preset; entries at 2 levels (0..2)"}}) {
    // Only the test code changes between cases; the entries stay as set above.
    f.test_code = c.code;
    EXPECT_EQ(vfrecord::test_code_meaning(f), c.meaning);
  }
}

}  // namespace
