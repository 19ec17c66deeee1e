/*
 * Tests `vfs::parse_options`, which turns the words of a command line into an options value, or
 * into nothing plus a reason in the error string. The parser is given the list of known front ends
 * and, optionally, today's date for the birth-date check. The tests cover reading every harness
 * option, naming response keys, refusing bad lines with a reason, the operator-only subject and
 * eye options, the epoch bound, and escaping of control bytes in messages. The last test parses
 * the usage line itself, so the usage line and the parser must stay in step.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

namespace {

// The registry most tests pass in; `--frontend` is checked against this list and no other.
const std::vector<std::string> kFrontEnds = {"headless", "sdl", "tty"};

TEST(Options, HarnessOptionsAreRead) {
  std::string error;
  auto o = vfs::parse_options(
      {"--frontend", "headless", "--dir",       "st",         "--keys",          "-",  "--dump",         "out",
       "--clock",    "real",     "--epoch",     "1700000000", "--max-time",      "90", "--drive",        "D=/tmp",
       "--scale",    "2",        "--no-aspect", "--operator", "--presentations", "1",  "--response-key", "F1"},
      kFrontEnds, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frontend, "headless");
  EXPECT_EQ(o->dir, "st");
  EXPECT_EQ(o->frontend_options.keys_file, "-");
  EXPECT_EQ(o->frontend_options.dump_dir, "out");
  EXPECT_EQ(o->frontend_options.clock, "real");
  EXPECT_EQ(o->frontend_options.epoch, 1700000000);
  EXPECT_DOUBLE_EQ(o->frontend_options.max_time, 90.0);
  ASSERT_EQ(o->drives.size(), 1u);
  EXPECT_EQ(o->drives[0].first, 'D');
  EXPECT_EQ(o->frontend_options.scale, 2);
  EXPECT_FALSE(o->frontend_options.aspect);
  EXPECT_TRUE(o->operator_mode);
  EXPECT_EQ(o->presentations, 1);
  // A named function key comes back as a scan code, with the second member true; character keys
  // carry false (see the next test).
  EXPECT_EQ(o->response_key, (pc::PcKey{pc::scan::F1, true}));
}

TEST(Options, AResponseKeyIsNamedAsInAKeyScript) {
  // A key can be given four ways: by a name, as one character, as `scan:N`, or as `code:N`;
  // `Enter` and `code:` give character codes, and `scan:` gives a scan code.
  const std::pair<std::string, pc::PcKey> good[] = {
      {"Enter", {13, false}}, {"b", {'b', false}}, {"scan:90", {90, true}}, {"code:200", {200, false}}};
  for (const auto& [name, key] : good) {
    std::string error;
    auto o = vfs::parse_options({"--response-key", name}, kFrontEnds, error);
    ASSERT_TRUE(o) << name << ": " << error;
    EXPECT_EQ(o->response_key, key) << name;
  }
  std::string error;
  auto o = vfs::parse_options({}, kFrontEnds, error);
  ASSERT_TRUE(o) << error;
  // With no `--response-key`, no key is set.
  EXPECT_FALSE(o->response_key);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  // Each inner list is one whole command line. The list covers unknown words, numbers out of range
  // or not whole, options missing their value, an unknown option, a stray word, malformed subject
  // data, and operator-only options given without `--operator`.
  const std::vector<std::vector<std::string>> bad = {
      {"--frontend", "x11"},
      {"--clock", "fast"},
      {"--max-time", "-1"},
      {"--epoch", "soon"},
      {"--epoch", "1e300"},
      {"--epoch", "4354819200"},
      {"--epoch", "-1"},
      {"--max-time", "1e300"},
      {"--max-time", "0"},
      {"--max-time", "nan"},
      {"--scale", "17"},
      {"--scale", "1.5"},
      {"--drive", "D"},
      {"--scale", "0"},
      {"--presentations", "0"},
      {"--presentations", "101"},
      {"--presentations", "2.5"},
      {"--response-key", "Esc"},
      {"--response-key", "F10"},
      {"--response-key", "P"},
      {"--response-key", "p"},
      {"--response-key", "scan:68"},
      {"--response-key", "F11"},
      {"--response-key", "code:0"},
      {"--response-key"},
      {"--dir"},
      {"--bogus"},
      {"--operator", "--subject", ""},
      {"--operator", "--subject", "P 0001"},
      {"--operator", "--subject", "P0001/"},
      {"--operator", "--subject", "P00000000000000000001"},
      {"--operator", "--eye", "Left"},
      {"--operator", "--eye", "none"},
      {"--operator", "--subject", "P0001", "--birth-date", "1960-02-30"},
      {"--operator", "--subject", "P0001", "--birth-date", "1960-5-1"},
      {"--operator", "--subject", "P0001", "--birth-date", "2999-01-01"},
      {"--operator", "--subject", "P0001", "--subject-name", "Test1, Anna"},
      {"--operator", "--subject", "P0001", "--subject-name", "Testperson, A/"},
      {"--operator", "--birth-date", "1960-05-01"},
      {"--operator", "--subject-name", "Testperson, Anna"},
      {"--subject", "P0001"},
      {"--eye", "left"},
      {"stray"}};
  for (const auto& args : bad) {
    std::string error;
    // `args[0]` in the message names the failing case.
    EXPECT_FALSE(vfs::parse_options(args, kFrontEnds, error)) << args[0];
    // No refusal may leave the reason empty.
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, TheSubjectAndEyeOfAnOperatorsTests) {
  // A fixed today makes the birth-date bound independent of the clock: a birth date equal to today
  // passes, and the next day fails.
  constexpr std::chrono::year_month_day kToday{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}};
  std::string error;
  // The options may come in any order. The subject name is split at ", " into surname and given
  // name.
  auto o = vfs::parse_options({"--subject-name", "Testperson, Anna", "--birth-date", "2026-12-13", "--operator",
                               "--eye", "left", "--subject", "P0001"},
                              kFrontEnds, error, kToday);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->subject, (vfs::Subject{"P0001", "Testperson", "Anna", "2026-12-13", {}}));
  EXPECT_EQ(o->eye, vfs::Eye::left);
  EXPECT_FALSE(vfs::parse_options({"--operator", "--subject", "P0001", "--birth-date", "2026-12-14"}, kFrontEnds, error,
                                  kToday));
  EXPECT_EQ(error, "--birth-date takes a real date as YYYY-MM-DD, not after today");
  // An eye may be given under `--operator` without any subject.
  o = vfs::parse_options({"--operator", "--eye", "both"}, kFrontEnds, error, kToday);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->subject, std::nullopt);
  EXPECT_EQ(o->eye, vfs::Eye::both);
  // The same error string is reused; each failed call overwrites it.
  EXPECT_FALSE(vfs::parse_options({"--subject", "P0001", "--eye", "right"}, kFrontEnds, error, kToday));
  EXPECT_EQ(error, "--subject, --subject-name, --birth-date and --eye need --operator");
}

TEST(Options, TheLastDayOfTheDosCalendarIsAnEpoch) {
  std::string error;
  // `1e9` is taken as `--max-time`, although `1e300` is refused.
  auto o = vfs::parse_options({"--epoch", "4354819199", "--max-time", "1e9"}, kFrontEnds, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frontend_options.epoch, 4354819199);
}

TEST(Options, AWordOfTheCommandLineIsQuotedEscaped) {
  std::string error;
  // Control bytes in a bad word come back in the message as quoted `\xNN` escapes with upper-case
  // hex, so the message holds no raw control bytes.
  EXPECT_FALSE(vfs::parse_options({"--\x1b]0;owned\x07"}, kFrontEnds, error));
  EXPECT_EQ(error, "unknown option '--\\x1B]0;owned\\x07'");
  EXPECT_FALSE(vfs::parse_options({"--frontend", "\x1b[31m"}, kFrontEnds, error));
  // `rfind(..., 0) == 0` checks only the start, because the message goes on to list the known
  // front ends.
  EXPECT_EQ(error.rfind("unknown front end '\\x1B[31m'", 0), 0u) << error;
}

TEST(Options, AFrontEndMustBeOneTheRegistryKnows) {
  std::string error;
  // `sdl` is refused here because only the registry passed in counts; the known names are joined
  // with "or".
  EXPECT_FALSE(vfs::parse_options({"--frontend", "sdl"}, {"headless", "tty"}, error));
  EXPECT_EQ(error, "unknown front end 'sdl' (headless or tty)");
  auto o = vfs::parse_options({"--frontend", "probe"}, {"headless", "probe"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frontend, "probe");
}

// The usage line and the parser come from one table: every option the usage line shows
// is one the parser takes, with a value exactly when the usage line shows one.
TEST(Options, EveryOptionOfTheUsageLineIsTaken) {
  // The synopsis is everything before the first blank line of the usage text.
  const std::string usage = vfs::usage_text();
  const std::string synopsis = usage.substr(0, usage.find("\n\n"));
  int seen = 0;
  // Each bracketed item is one option; a space inside it, as in `[--name VALUE]`, marks an option
  // that takes a value.
  for (std::size_t at = synopsis.find('['); at != std::string::npos; at = synopsis.find('[', at + 1)) {
    const std::string item = synopsis.substr(at + 1, synopsis.find(']', at) - at - 1);
    const std::string name = item.substr(0, item.find(' '));
    const bool takes_value = item.find(' ') != std::string::npos;
    std::string error;
    // Given alone, a flag parses, while an option with a value must fail.
    EXPECT_EQ(vfs::parse_options({name}, kFrontEnds, error).has_value(), !takes_value) << name;
    if (takes_value) {
      EXPECT_EQ(error, "option " + name + " needs a value");
    }
    // Each is explained below the usage line, but for --help and --version.
    if (name != "--help" && name != "--version") {
      // Explanation lines start with two spaces, the option name, and a space.
      EXPECT_NE(usage.find("\n  " + name + " "), std::string::npos) << name;
    }
    ++seen;
  }
  // Adding or removing an option in the usage table changes this count.
  EXPECT_EQ(seen, 19);
}

}  // namespace
