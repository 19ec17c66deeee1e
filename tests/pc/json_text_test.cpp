// The JSON writer: escaping in each style, and the order and form of members and items.
#include "pc/json_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pc::json_quote;
using pc::JsonStyle;

constexpr JsonStyle kCompact{};
constexpr JsonStyle kBytes{.spaced = true, .printable_ascii_only = true};

TEST(JsonWriter, StringsEscapeQuotesBackslashesControlBytesAndInTheByteStyleAllButPrintableAscii) {
  const struct {
    std::string in, compact, bytes;
  } cases[] = {
      {"", "\"\"", "\"\""},
      {"plain ~", "\"plain ~\"", "\"plain ~\""},
      {"a\"b", "\"a\\\"b\"", "\"a\\\"b\""},
      {"C:\\DIR", "\"C:\\\\DIR\"", "\"C:\\\\DIR\""},
      {std::string("\x00\x01\n\x1f", 4), "\"\\u0000\\u0001\\u000a\\u001f\"", "\"\\u0000\\u0001\\u000a\\u001f\""},
      {"\x7f", "\"\x7f\"", "\"\\u007f\""},
      // UTF-8 passes through; in the byte style each byte is escaped on its own.
      {"\xd0\x9f\xe2\x96\x91", "\"\xd0\x9f\xe2\x96\x91\"", "\"\\u00d0\\u009f\\u00e2\\u0096\\u0091\""},
      {"\x80\xff", "\"\x80\xff\"", "\"\\u0080\\u00ff\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json_quote(c.in), c.compact) << c.compact;
    EXPECT_EQ(json_quote(c.in, kBytes), c.bytes) << c.bytes;
  }
}

// Members keep the order of the calls, a repeated name ("t") is written twice, and raw text goes
// in verbatim.
TEST(JsonWriter, ObjectsAndArraysKeepTheOrderGivenWithoutSpaces) {
  EXPECT_EQ(pc::JsonObject().str(), "{}");
  EXPECT_EQ(pc::JsonArray().str(), "[]");
  pc::JsonArray rows;
  rows.string("x\"").number(-3).raw("{}");
  pc::JsonObject o;
  o.number("b", 2).string("a", "q\\").boolean("t", true).boolean("f", false).raw("r", rows.str()).raw("t", "1.500000");
  EXPECT_EQ(o.str(), R"({"b":2,"a":"q\\","t":true,"f":false,"r":["x\"",-3,{}],"t":1.500000})");
}

// The spaced style writes ": " and ", ", and escapes member names just as it escapes values.
TEST(JsonWriter, TheSpacedStyleSpacesMembersAndItemsAndEscapesNamesToo) {
  pc::JsonArray items(kBytes);
  items.number(1).string("\xe9");
  pc::JsonObject o(kBytes);
  o.string("n\xe9", "v").null("z").raw("a", items.str());
  EXPECT_EQ(o.str(), R"({"n\u00e9": "v", "z": null, "a": [1, "\u00e9"]})");
}

// A non-empty array opens with "[", puts each item on its own indented line with commas between,
// and closes with "]" on an unindented line; an empty one stays "[]".
TEST(JsonWriter, ArraysOnePerLineIndentItemsAndCloseOnALineOfTheirOwn) {
  const struct {
    std::string indent;
    int items;
    std::string out;
  } cases[] = {
      {"  ", 0, "[]"}, {"", 0, "[]"}, {"  ", 1, "[\n  {}\n]"}, {"  ", 2, "[\n  {},\n  {}\n]"}, {"", 2, "[\n{},\n{}\n]"},
  };
  for (const auto& c : cases) {
    pc::JsonArray a = pc::JsonArray::one_per_line(kBytes, c.indent);
    for (int i = 0; i < c.items; ++i) a.raw("{}");
    EXPECT_EQ(a.str(), c.out) << c.out;
  }
}

// Each real is written as the shortest decimal that reads back as the same float (0.1f as 0.1,
// 1.0f as 1), -0 keeps its sign, and NaN and the infinities become null.
TEST(JsonWriter, RealsReadBackAsTheSameFloatAndNonFiniteOnesAreNull) {
  pc::JsonObject o;
  o.real("a", 0.1f).real("b", -0.0f).real("c", 3.4028235e38f).real("d", NAN).real("e", -INFINITY);
  EXPECT_EQ(o.str(), R"({"a":0.1,"b":-0,"c":3.4028235e+38,"d":null,"e":null})");
  pc::JsonArray a;
  a.real(0.535f).real(1.0f).real(NAN);
  EXPECT_EQ(a.str(), "[0.535,1,null]");
}

}  // namespace
