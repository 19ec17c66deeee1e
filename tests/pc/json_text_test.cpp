// The harness's JSON text: escaping and the order and form of members.
#include "pc/json_text.h"

#include <gtest/gtest.h>

namespace {

using pc::json_quote;

TEST(JsonWriter, StringsEscapeQuotesBackslashesAndControlBytesOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"C:\\DIR", "\"C:\\\\DIR\""},
      {std::string("\x00\x01\n\x1f", 4), "\"\\u0000\\u0001\\u000a\\u001f\""},
      {"\x7f", "\"\x7f\""},
      {"\xd0\x9f\xe2\x96\x91", "\"\xd0\x9f\xe2\x96\x91\""},  // UTF-8 passes through
  };
  for (const auto& c : cases) EXPECT_EQ(json_quote(c.in), c.out) << c.out;
}

TEST(JsonWriter, ObjectsAndArraysKeepTheOrderGivenWithoutSpaces) {
  EXPECT_EQ(pc::JsonObject().str(), "{}");
  EXPECT_EQ(pc::JsonArray().str(), "[]");
  pc::JsonArray rows;
  rows.string("x\"").number(-3);
  pc::JsonObject o;
  o.number("b", 2).string("a", "q\\").boolean("t", true).boolean("f", false).raw("r", rows.str()).raw("t", "1.500000");
  EXPECT_EQ(o.str(), R"({"b":2,"a":"q\\","t":true,"f":false,"r":["x\"",-3],"t":1.500000})");
}

}  // namespace
