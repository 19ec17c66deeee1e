// A small JSON reader for what `export` writes: objects, arrays, strings, numbers (kept
// as their text, so that a float is parsed once, exactly), true, false and null. \u
// escapes below 0x100 become that byte (export writes names' bytes so); higher ones
// become UTF-8. Nesting deeper than 64 is refused.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vfrecord {

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool flag = false;
  std::string text;  // the number's text or the string
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  const JsonValue* member(const std::string& key) const;
};

// Nothing, with the reason and byte offset in error, for text that is not JSON.
std::optional<JsonValue> parse_json(std::string_view text, std::string& error);

}  // namespace vfrecord
