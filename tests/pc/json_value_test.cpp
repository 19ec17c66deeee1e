// The JSON reader: values and their kinds, numbers parsed exactly from their text, the
// two readings of escaped bytes, the nesting limit, and refusals with reason and byte.
#include "pc/json_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "pc/json_text.h"

namespace {

using pc::JsonError;
using pc::JsonEscapes;
using pc::JsonValue;
using Kind = JsonValue::Kind;

// Parses with the given escape reading and reports a refusal as a test failure carrying the
// reader's message. On failure it returns a default JsonValue, so a test can go on reading fields
// without dereferencing an empty result.
JsonValue read(std::string_view text, JsonEscapes escapes = JsonEscapes::unicode) {
  JsonError error;
  auto v = pc::parse_json(text, error, escapes);
  EXPECT_TRUE(v) << text << ": " << error.message();
  return v ? *v : JsonValue{};
}

TEST(JsonReader, ReadsEveryKindWithMembersByNameAndItemsInOrder) {
  // Space before the value and the trailing newline are accepted around the one value. The array
  // holds one item of each kind in a fixed order, so kinds[] can be matched index by index.
  const JsonValue v = read(" {\"a\": [1, -2.5e+3, \"s\", true, false, null, {}], \"b\": {\"c\": []}, \"a2\": 0}\n");
  ASSERT_EQ(v.kind, Kind::object);
  const JsonValue* a = v.member("a");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->items.size(), 7u);
  const Kind kinds[] = {Kind::number,  Kind::number, Kind::string, Kind::boolean,
                        Kind::boolean, Kind::null,   Kind::object};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(a->items[i].kind, kinds[i]) << i;
  // A number keeps its source text as written, so "-2.5e+3" is not rewritten as -2500. A string's
  // text holds its decoded contents, and a boolean's value is in flag.
  EXPECT_EQ(a->items[1].text, "-2.5e+3");
  EXPECT_EQ(a->items[2].text, "s");
  EXPECT_TRUE(a->items[3].flag);
  EXPECT_FALSE(a->items[4].flag);
  EXPECT_EQ(v.member("b")->member("c")->kind, Kind::array);
  EXPECT_EQ(v.member("missing"), nullptr);
  EXPECT_EQ(a->member("a"), nullptr);  // an array has no members
  // When a member name repeats, member returns the later value, so "k" gives the item whose text
  // is "2".
  EXPECT_EQ(read(R"({"k": 1, "k": 2})").member("k")->text, "2");
}

TEST(JsonReader, NumbersParseExactlyFromTheirTextInTheTypeAsked) {
  // Each row gives the text and then its reading as integer, float bits and double; nullopt means
  // that conversion is refused. "9223372036854775808" is one past the largest long long, so it has
  // no integer reading. "-0" reads as integer 0 but as a negative zero in both float and double.
  // "1e39" is too big for a float but fits a double, and "1e400" fits neither.
  const struct {
    std::string text;
    std::optional<long long> integer;
    std::optional<uint32_t> float_bits;
    std::optional<double> real;
  } cases[] = {
      {"0", 0, 0x00000000u, 0.0},
      {"-0", 0, 0x80000000u, -0.0},
      {"-9223372036854775808", INT64_MIN, 0xdf000000u, -9223372036854775808.0},
      {"9223372036854775808", std::nullopt, 0x5f000000u, 9223372036854775808.0},
      {"0.1", std::nullopt, 0x3dcccccdu, 0.1},
      {"2.5814939", std::nullopt, 0x40253732u, 2.5814939},
      // Just above halfway between two floats: through a double it would round down.
      {"1.00000005960464477550", std::nullopt, 0x3f800001u, 1.00000005960464477550},
      {"1e-45", std::nullopt, 0x00000001u, 1e-45},
      {"3.4028235e+38", std::nullopt, 0x7f7fffffu, 3.4028235e+38},
      {"1e39", std::nullopt, std::nullopt, 1e39},
      {"1E3", std::nullopt, 0x447a0000u, 1000.0},
      {"1e400", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const JsonValue v = read(c.text);
    SCOPED_TRACE(c.text);
    ASSERT_EQ(v.kind, Kind::number);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(v.as_integer(), c.integer);
    const std::optional<float> f = v.as_float();
    // The float is compared by bit pattern, because EXPECT_EQ on float values would count -0.0
    // equal to 0.0 and would pass the wrong sign.
    EXPECT_EQ(f ? std::optional<uint32_t>(std::bit_cast<uint32_t>(*f)) : std::nullopt, c.float_bits);
    const std::optional<double> d = v.as_double();
    // The double is compared by bits for the same reason: a negative zero and its sign must come
    // back exactly.
    EXPECT_EQ(d ? std::optional<uint64_t>(std::bit_cast<uint64_t>(*d)) : std::nullopt,
              c.real ? std::optional<uint64_t>(std::bit_cast<uint64_t>(*c.real)) : std::nullopt);
  }
  // A string made of digits and an array holding a number are not numbers, so every conversion
  // refuses them.
  for (const char* not_numbers : {"\"1\"", "true", "null", "[1]"}) {
    const JsonValue v = read(not_numbers);
    EXPECT_FALSE(v.as_integer() || v.as_float() || v.as_double()) << not_numbers;
  }
}

TEST(JsonReader, EscapedBytesReadAsUnicodeOrAsTheBytesWrittenSo) {
  const struct {
    std::string json, unicode, bytes;
  } cases[] = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t", "\"\\/\b\f\n\r\t"},
      {R"("\u0000\u001f\u0041")",
       std::string("\0\x1f"
                   "A",
                   3),
       std::string("\0\x1f"
                   "A",
                   3)},
      {R"("\u00e9\u00FF\u0080")", "\xc3\xa9\xc3\xbf\xc2\x80", "\xe9\xff\x80"},
      {R"("\u0416\u2591")", "\xd0\x96\xe2\x96\x91", "\xd0\x96\xe2\x96\x91"},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"\"\xd0\x96\x81 raw\"", "\xd0\x96\x81 raw", "\xd0\x96\x81 raw"},  // raw bytes are kept as they are
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read(c.json).text, c.unicode) << c.json;
    EXPECT_EQ(read(c.json, JsonEscapes::bytes).text, c.bytes) << c.json;
  }
  // What the byte style writes, the byte reading gives back.
  std::string every_byte;
  // The string holds all 256 byte values, from 0 to 255 in order.
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  const std::string quoted = pc::json_quote(every_byte, {.spaced = true, .printable_ascii_only = true});
  EXPECT_EQ(read(quoted, JsonEscapes::bytes).text, every_byte);
  // Default quoting, read with the default unicode reading, must also give back all 256 bytes. So
  // each quoting style, paired with its own reading, is a round trip.
  EXPECT_EQ(read(pc::json_quote(every_byte)).text, every_byte);
}

TEST(JsonReader, ObjectsAndArraysNestAtMost64Deep) {
  // nested(d) puts d brackets on each side of a 1; for example, nested(2) is "[[1]]".
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
  EXPECT_EQ(read(nested(64)).kind, Kind::array);
  JsonError error;
  EXPECT_FALSE(pc::parse_json(nested(65), error));
  // Bytes are counted from 0, so byte 64 is the 65th '[', the first one past the limit.
  EXPECT_EQ(error.message(), "nested too deeply at byte 64");
  // Even 100000 unclosed brackets end in a refusal; the message is not checked here.
  EXPECT_FALSE(pc::parse_json(std::string(100000, '['), error));
}

TEST(JsonReader, RefusesTextThatIsNotOneJsonValueSayingWhyAndWhere) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"", "unexpected end at byte 0"},
      {"  ", "unexpected end at byte 2"},
      {"{", "expected a member name at byte 1"},
      {"{\"a\" 1}", "expected : at byte 5"},
      {"{\"a\":1 \"b\":2}", "expected , or } at byte 7"},
      {"{\"a\":1,}", "expected a member name at byte 7"},
      {"[1 2]", "expected , or ] at byte 3"},
      {"[1,]", "not a value at byte 3"},
      {"{\"a\":tru}", "unknown word at byte 5"},
      {"nul", "unknown word at byte 0"},
      {"x", "not a value at byte 0"},
      {"+1", "not a value at byte 0"},
      {"-", "bad number at byte 1"},
      {"-x", "bad number at byte 1"},
      {"1.", "bad number at byte 2"},
      {"1.e3", "bad number at byte 2"},
      {"1e", "bad number at byte 2"},
      {"1e+", "bad number at byte 3"},
      {"01", "text after the value at byte 1"},
      {".5", "not a value at byte 0"},
      {"\"abc", "unterminated string at byte 4"},
      {"\"ab\\", "unterminated string at byte 4"},
      {"\"\\q\"", "bad escape at byte 3"},
      {"\"\\u12\"", "short \\u escape at byte 3"},
      {"\"\\u12g4\"", "bad \\u escape at byte 6"},
      {"\"\\ud800\"", "lone surrogate at byte 7"},
      {"\"\\ud800\\u0041\"", "lone surrogate at byte 13"},
      {"\"\\udc00\"", "lone surrogate at byte 7"},
      {"\"a\nb\"", "control byte in a string at byte 2"},
      {"{\"a\":1} x", "text after the value at byte 8"},
      {"1 2", "text after the value at byte 2"},
  };
  for (const auto& c : cases) {
    JsonError error;
    EXPECT_FALSE(pc::parse_json(c.text, error)) << c.text;
    EXPECT_EQ(error.message(), c.message) << c.text;
  }
}

}  // namespace
