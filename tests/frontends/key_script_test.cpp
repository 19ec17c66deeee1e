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
      "@\n",
      error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 11u);
  struct Want {
    ScriptEntry::Kind kind;
    int code;
    bool extended;
    pc::Nanos delay;
  };
  const Want want[] = {
      {ScriptEntry::Kind::key, 68, true, 0},          {ScriptEntry::Kind::key, 13, false, 250'000'000},
      {ScriptEntry::Kind::key, 'a', false, 0},        {ScriptEntry::Kind::key, 1, false, 0},
      {ScriptEntry::Kind::key, 200, false, 0},        {ScriptEntry::Kind::key, 75, true, 1'500'000'000},
      {ScriptEntry::Kind::key, 0xE4, false, 0},  // code page 866
      {ScriptEntry::Kind::timeout, 0, false, 0},      {ScriptEntry::Kind::wait, 0, false, 2'000'000'000},
      {ScriptEntry::Kind::key, 71, true, 10'000'000}, {ScriptEntry::Kind::key, '@', false, 0},
  };
  for (std::size_t i = 0; i < s->size(); ++i) {
    const auto& e = (*s)[i];
    EXPECT_EQ(e.kind, want[i].kind) << i;
    EXPECT_EQ(e.key.code, want[i].code) << i;
    EXPECT_EQ(e.key.extended, want[i].extended) << i;
    EXPECT_EQ(e.delay, want[i].delay) << i;
  }
}

TEST(KeyScript, BadEntriesNameTheirLine) {
  const char* bad[] = {"F11",    "Enter @fast", "wait",      "wait 3", "code:0",        "code:256",
                       "scan:x", "ctrl+1",      "timeout 5", "ab",     "Enter @1s @2s", "\xD1"};
  for (const char* line : bad) {
    std::string error;
    auto s = frontends::parse_key_script(std::string("Enter\n") + line + "\n", error);
    EXPECT_FALSE(s) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << ": " << error;
  }
}

}  // namespace
