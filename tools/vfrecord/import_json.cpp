#include "import_json.h"

#include <limits>

#include "hex_text.h"
#include "pc/float_text.h"
#include "pc/json_text.h"
#include "pc/json_value.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace {

using pc::JsonValue;

// Writes its reasons into the caller's error string, which it holds by reference.
struct Reader {
  std::string& error;

  bool fail(const std::string& why) {
    // The first reason stays. fail always returns false, so a reader can return it directly.
    if (error.empty()) error = why;
    return false;
  }

  // A number, or a string of a float's bits (as export writes what JSON cannot carry).
  bool read_float(const JsonValue& obj, const char* key, float& out) {
    const JsonValue* v = obj.member(key);
    if (!v || (v->kind != JsonValue::Kind::number && v->kind != JsonValue::Kind::string)) {
      return fail("missing number " + pc::json_quote(key));
    }
    // A JSON number goes through as_float. A string is parsed as float_text, the form export uses
    // for non-finite floats.
    auto parsed = v->kind == JsonValue::Kind::number ? v->as_float() : pc::parse_float_text(v->text);
    if (!parsed) return fail(pc::json_quote(key) + " is no float: " + shown_in_message(v->text));
    out = *parsed;
    return true;
  }

  template <typename Int>
  bool read_int(const JsonValue& obj, const char* key, Int& out) {
    const JsonValue* v = obj.member(key);
    if (!v || v->kind != JsonValue::Kind::number) return fail("missing integer " + pc::json_quote(key));
    const std::optional<long long> n = v->as_integer();
    // Checking against Int's limits refuses a value rather than letting the cast wrap it. For
    // example, with Int as int16_t, 40000 is refused.
    if (!n || *n < std::numeric_limits<Int>::min() || *n > std::numeric_limits<Int>::max()) {
      return fail(pc::json_quote(key) + " is no integer in range: " + shown_in_message(v->text));
    }
    out = static_cast<Int>(*n);
    return true;
  }
};

}  // namespace

std::optional<RecordFields> record_from_json(std::string_view text, std::string& error) {
  pc::JsonError why;
  // Names were written byte by byte as \u00xx; they read back as those bytes.
  auto doc = pc::parse_json(text, why, pc::JsonEscapes::bytes);
  if (!doc) {
    error = "not JSON: " + why.message();
    return std::nullopt;
  }
  const JsonValue* obj = &*doc;
  // An array is accepted only with exactly one item, so an export of several records is refused
  // and the count is named.
  if (obj->kind == JsonValue::Kind::array) {
    if (obj->items.size() != 1) {
      error = "the JSON holds " + std::to_string(obj->items.size()) + " records; import takes one";
      return std::nullopt;
    }
    obj = &obj->items[0];
  }
  if (obj->kind != JsonValue::Kind::object) {
    error = "the JSON is no record object";
    return std::nullopt;
  }
  Reader r{error};
  RecordFields f;
  bool ok =
      r.read_float(*obj, "value_count", f.value_count) && r.read_float(*obj, "test_code", f.test_code) &&
      r.read_float(*obj, "interval_code", f.interval_code) && r.read_float(*obj, "stimulus_code", f.stimulus_code) &&
      r.read_int(*obj, "outer_ring_code", f.outer_ring_code) && r.read_int(*obj, "inner_ring_code", f.inner_ring_code);
  if (!ok) return std::nullopt;
  // trailing is optional: when it is absent or not a string, f.rest stays as RecordFields leaves
  // it.
  if (const JsonValue* t = obj->member("trailing"); t && t->kind == JsonValue::Kind::string) {
    auto bytes = parse_hex_text(t->text);
    if (!bytes) {
      error = "\"trailing\" is no hex text";
      return std::nullopt;
    }
    f.rest = *bytes;
  }
  const JsonValue* entries = obj->member("entries");
  if (!entries || entries->kind != JsonValue::Kind::array) {
    error = "missing array \"entries\"";
    return std::nullopt;
  }
  // The message gives 168 as the most entries a record holds.
  if (entries->items.size() > 168) {
    error = "more entries than a record holds (168)";
    return std::nullopt;
  }
  for (const JsonValue& item : entries->items) {
    RecordEntry e;
    if (item.kind != JsonValue::Kind::object || !r.read_float(item, "time_s", e.time_s) ||
        !r.read_float(item, "value", e.value) || !r.read_int(item, "point", e.point) ||
        !r.read_int(item, "level", e.level)) {
      // A failed read has already put its reason in error, giving for example "entry 3: missing
      // integer \"point\"". An item that is not an object leaves error empty, so "no object" is
      // used.
      error = "entry " + std::to_string(f.entries.size() + 1) + ": " + (error.empty() ? "no object" : error);
      return std::nullopt;
    }
    f.entries.push_back(e);
  }
  // Runs once every entry is in, to fill the derived placement of each point.
  place_points(f);
  return f;
}

}  // namespace vfrecord
