/*
 * Checks parse_key_script, which turns a script's text into entries of kind key, wait or timeout,
 * each with a key code, an extended flag, a delay in nanoseconds and a repeat flag. Good scripts
 * are checked entry by entry against a table. Bad lines must give an error that starts with their
 * line number. The quoted token in an error has control bytes escaped and is cut to 40 characters.
 * A byte order mark is skipped at the start of the script but refused after it.
 */
#include "frontends/headless/key_script.h"

#include <gtest/gtest.h>

namespace {

using frontends::ScriptEntry;

TEST(KeyScript, ParsesEveryKindOfEntry) {
  std::string error;
  auto s = frontends::parse_key_script(
      "# a comment\n"
      "\n"
      "F10\n"
      "Enter @250ms   # press Enter a quarter second after arming\n"
      "a\n"
      "ctrl+A\n"
      "code:200\n"
      "scan:75 @1.5s\n"
      "\xD1\x84\n"  // Cyrillic ef
      "timeout\n"
      "wait 2s\n"
      "Home@10ms\n"
      "@\n"
      "repeat:Space @30ms\n"
      "repeat:F3\n",
      error);
  ASSERT_TRUE(s) << error;
  // The comment line and the blank line give no entry, so the 15 lines of the script give 13
  // entries.
  ASSERT_EQ(s->size(), 13u);
  struct Want {
    ScriptEntry::Kind kind;
    int code;
    bool extended;
    pc::Nanos delay;
    bool repeat = false;
  };
  // Delays are in nanoseconds: @250ms is 250,000,000 and @1.5s is 1,500,000,000. "Home@10ms" shows
  // that no space is needed before the delay. A bare "@" is the key itself. ctrl+A gives code 1.
  const Want want[] = {
      {ScriptEntry::Kind::key, 68, true, 0},
      {ScriptEntry::Kind::key, 13, false, 250'000'000},
      {ScriptEntry::Kind::key, 'a', false, 0},
      {ScriptEntry::Kind::key, 1, false, 0},
      {ScriptEntry::Kind::key, 200, false, 0},
      {ScriptEntry::Kind::key, 75, true, 1'500'000'000},
      {ScriptEntry::Kind::key, 0xE4, false, 0},  // code page 866
      {ScriptEntry::Kind::timeout, 0, false, 0},
      {ScriptEntry::Kind::wait, 0, false, 2'000'000'000},
      {ScriptEntry::Kind::key, 71, true, 10'000'000},
      {ScriptEntry::Kind::key, '@', false, 0},
      {ScriptEntry::Kind::key, ' ', false, 30'000'000, true},
      {ScriptEntry::Kind::key, 61, true, 0, true},
  };
  for (std::size_t i = 0; i < s->size(); ++i) {
    const auto& e = (*s)[i];
    EXPECT_EQ(e.kind, want[i].kind) << i;
    EXPECT_EQ(e.key.code, want[i].code) << i;
    EXPECT_EQ(e.key.extended, want[i].extended) << i;
    EXPECT_EQ(e.delay, want[i].delay) << i;
    EXPECT_EQ(e.repeat, want[i].repeat) << i;
  }
}

TEST(KeyScript, BadEntriesNameTheirLine) {
  const char* bad[] = {"F11",           "Enter @fast", "wait",    "wait 3",     "code:0",
                       "code:256",      "scan:x",      "ctrl+1",  "timeout 5",  "ab",
                       "Enter @1s @2s", "\xD1",        "repeat:", "repeat:F11", "repeat:repeat:a",
                       "repeat:timeout"};
  for (const char* line : bad) {
    std::string error;
    auto s = frontends::parse_key_script(std::string("Enter\n") + line + "\n", error);
    EXPECT_FALSE(s) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << ": " << error;
  }
}

}  // namespace

// A quoted token reaches the terminal: no control byte, C1 control or broken UTF-8
// passes raw, and a long one is cut.
TEST(KeyScript, ErrorsQuoteTheTokenEscapedAndCut) {
  struct Case {
    std::string line;
    std::string error;
  };
  // Bytes below space and C1 controls (even when UTF-8 encoded) become \xNN escapes, and so does a
  // byte that is not valid UTF-8, while a valid character such as ef after it stays raw. A
  // 500-character token is cut to 40 characters plus "...".
  const Case cases[] = {
      {"\x1b[2J\x07", "line 1: unknown key '\\x1B[2J\\x07'"},
      {"\xC2\x9B"
       "31m",
       "line 1: unknown key '\\xC2\\x9B31m'"},                  // C1 CSI in UTF-8
      {"\xC0\x9B", "line 1: unknown key '\\xC0\\x9B'"},         // an overlong Esc
      {"\xFF\xD1\x84", "line 1: unknown key '\\xFF\xD1\x84'"},  // a bad byte, then ef
      {"Enter @\x1b]0;x", "line 1: bad delay '@\\x1B]0;x'"},
      {std::string(500, 'x'), "line 1: unknown key '" + std::string(40, 'x') + "...'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(frontends::parse_key_script(c.line + "\n", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(KeyScript, AByteOrderMarkAtTheStartIsSkipped) {
  std::string error;
  auto s = frontends::parse_key_script(
      "\xEF\xBB\xBF"
      "F10\nEnter\n",
      error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 2u);
  // After the mark is skipped, the first entry is F10 as an extended key.
  EXPECT_EQ((*s)[0].key, (pc::PcKey{pc::scan::F10, true}));
  // Elsewhere it is no key.
  EXPECT_FALSE(
      frontends::parse_key_script("F10\n\xEF\xBB\xBF"
                                  "Enter\n",
                                  error));
}
