// JSON text, written one way for every file the program writes beside DOS's (the
// harness's event log and text snapshots, the trial journals): strings escaped (quote,
// backslash, control bytes as \u00xx; UTF-8 passes through), objects and arrays built
// member by member in the order given, with no spaces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// A JSON string literal of UTF-8 text.
std::string json_quote(std::string_view utf8);

class JsonObject {
 public:
  JsonObject& number(std::string_view key, long long value);
  JsonObject& boolean(std::string_view key, bool value);
  JsonObject& string(std::string_view key, std::string_view utf8);
  // A single-precision value, written so that it reads back as the same float.
  JsonObject& real(std::string_view key, float value);
  JsonObject& null(std::string_view key);
  // A value that is already JSON text (a number in a given form, an array, an object).
  JsonObject& raw(std::string_view key, std::string_view json);
  std::string str() const { return text_ + "}"; }

 private:
  void key(std::string_view key);
  std::string text_ = "{";
};

class JsonArray {
 public:
  JsonArray& number(long long value);
  JsonArray& string(std::string_view utf8);
  std::string str() const { return text_ + "]"; }

 private:
  void next();
  std::string text_ = "[";
};

}  // namespace pc
