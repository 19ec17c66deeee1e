// A JSON reader for the files the programs read back (the harness's event log and text
// snapshots, the trial journals, vfrecord's exported records): objects, arrays, strings,
// numbers, true, false and null, by the JSON grammar. A number keeps its text, so that
// each reader parses it once, exactly, in the type it needs. A \u escape of 0x80..0xff
// becomes UTF-8, or, for text whose raw code-page bytes a writer escaped one by one
// (pc::JsonStyle::printable_ascii_only), that byte. Objects and arrays nested more than
// 64 deep are refused; a refusal says why and at which byte. An object's later member
// of a name replaces an earlier one.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// What a string's escapes \u0080..\u00ff read as.
enum class JsonEscapes { unicode, bytes };

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool flag = false;
  std::string text;  // the number's text or the string
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue, std::less<>> members;

  // Nothing where this is no object or has no such member.
  const JsonValue* member(std::string_view key) const;
  // The number's value, correctly rounded; nothing for other kinds and out of range.
  std::optional<double> as_double() const;
  std::optional<float> as_float() const;
  // Nothing also for a number with a fraction or an exponent.
  std::optional<long long> as_integer() const;

  bool operator==(const JsonValue&) const = default;
};

struct JsonError {
  std::string reason;
  std::size_t offset = 0;  // the byte where reading stopped
  // "REASON at byte N".
  std::string message() const;
};

// Nothing, with the reason and byte offset in error, for text that is not one JSON value
// (blanks around it allowed).
std::optional<JsonValue> parse_json(std::string_view text, JsonError& error,
                                    JsonEscapes escapes = JsonEscapes::unicode);

}  // namespace pc
