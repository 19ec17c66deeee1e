// JSON text, written one way for every file the programs write beside DOS's (the
// harness's event log and text snapshots, the trial journals, vfrecord's export):
// objects and arrays built member by member in the order given. The default style is
// compact (no spaces), escapes only the quote, the backslash and control bytes (as
// \u00xx) and lets UTF-8 pass through. A style may space the members (", " and ": ") and
// escape every byte outside printable ASCII as \u00xx, so that text of raw code-page
// bytes survives any reader; pc/json_value.h reads such escapes back as those bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

struct JsonStyle {
  bool spaced = false;                // ", " between members and items, ": " after a name
  bool printable_ascii_only = false;  // every byte outside 0x20..0x7e as \u00xx
};

// A JSON string literal of the text.
std::string json_quote(std::string_view text, JsonStyle style = {});

class JsonObject {
 public:
  explicit JsonObject(JsonStyle style = {}) : style_(style) {}
  JsonObject& number(std::string_view key, long long value);
  JsonObject& boolean(std::string_view key, bool value);
  JsonObject& string(std::string_view key, std::string_view text);
  // A single-precision value in the shortest form that reads back as the same float
  // (pc/float_text.h, as vfrecord exports it, so that the two compare equal as text);
  // null where it is no finite number.
  JsonObject& real(std::string_view key, float value);
  JsonObject& null(std::string_view key);
  // A value that is already JSON text (a number in a given form, an array, an object).
  JsonObject& raw(std::string_view key, std::string_view json);
  std::string str() const { return text_ + "}"; }

 private:
  void key(std::string_view key);
  JsonStyle style_;
  std::string text_ = "{";
};

class JsonArray {
 public:
  explicit JsonArray(JsonStyle style = {}) : style_(style) {}
  // Each item on a line of its own behind `indent`, and the closing bracket at the start
  // of a line of its own; empty, it is "[]" all the same.
  static JsonArray one_per_line(JsonStyle style, std::string_view indent);

  JsonArray& number(long long value);
  JsonArray& string(std::string_view text);
  // As JsonObject::real.
  JsonArray& real(float value);
  // An item that is already JSON text.
  JsonArray& raw(std::string_view json);
  std::string str() const;

 private:
  void next();
  JsonStyle style_;
  bool one_per_line_ = false;
  std::string indent_;
  std::size_t items_ = 0;
  std::string text_ = "[";
};

}  // namespace pc
