// Fuzz target: any bytes as JSON text. The reader must not crash; its two readings of
// escaped bytes accept and refuse the same texts, at the same byte; and what it reads,
// the writer writes again in the style that reading answers to (compact UTF-8, or every
// byte outside printable ASCII escaped), which reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/json_text.h"
#include "pc/json_value.h"
#include "require.h"

using fuzzing::require;

namespace {

std::string written(const pc::JsonValue& v, pc::JsonStyle style) {
  switch (v.kind) {
    case pc::JsonValue::Kind::null: break;
    case pc::JsonValue::Kind::boolean: return v.flag ? "true" : "false";
    case pc::JsonValue::Kind::number: return v.text;
    case pc::JsonValue::Kind::string: return pc::json_quote(v.text, style);
    case pc::JsonValue::Kind::array: {
      pc::JsonArray a(style);
      for (const pc::JsonValue& item : v.items) a.raw(written(item, style));
      return a.str();
    }
    case pc::JsonValue::Kind::object: {
      pc::JsonObject o(style);
      for (const auto& [key, member] : v.members) o.raw(key, written(member, style));
      return o.str();
    }
  }
  return "null";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pc::JsonError unicode_error, bytes_error;
  const auto unicode = pc::parse_json(text, unicode_error);
  const auto bytes = pc::parse_json(text, bytes_error, pc::JsonEscapes::bytes);
  require(unicode.has_value() == bytes.has_value());
  if (!unicode) {
    require(!unicode_error.reason.empty() && unicode_error.offset <= size);
    require(unicode_error.message() == bytes_error.message());
    return 0;
  }
  pc::JsonError error;
  const auto unicode_again = pc::parse_json(written(*unicode, {}), error);
  require(unicode_again && *unicode_again == *unicode);
  const pc::JsonStyle byte_style{.spaced = true, .printable_ascii_only = true};
  const auto bytes_again = pc::parse_json(written(*bytes, byte_style), error, pc::JsonEscapes::bytes);
  require(bytes_again && *bytes_again == *bytes);
  return 0;
}
