#include "import_json.h"

#include <charconv>
#include <limits>

#include "float_text.h"
#include "hex_text.h"
#include "json_value.h"

namespace vfrecord {

namespace {

struct Reader {
  std::string& error;

  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }

  bool read_float(const JsonValue& obj, const char* key, float& out) {
    const JsonValue* v = obj.member(key);
    if (!v || (v->kind != JsonValue::Kind::number && v->kind != JsonValue::Kind::string)) {
      return fail(std::string("missing number \"") + key + "\"");
    }
    auto parsed = parse_float_text(v->text);
    if (!parsed) return fail(std::string("\"") + key + "\" is no float: " + v->text);
    out = *parsed;
    return true;
  }

  template <typename Int>
  bool read_int(const JsonValue& obj, const char* key, Int& out) {
    const JsonValue* v = obj.member(key);
    if (!v || v->kind != JsonValue::Kind::number) return fail(std::string("missing integer \"") + key + "\"");
    long long n = 0;
    auto [end, ec] = std::from_chars(v->text.data(), v->text.data() + v->text.size(), n);
    if (ec != std::errc{} || end != v->text.data() + v->text.size() || n < std::numeric_limits<Int>::min() ||
        n > std::numeric_limits<Int>::max()) {
      return fail(std::string("\"") + key + "\" is no integer in range: " + v->text);
    }
    out = static_cast<Int>(n);
    return true;
  }
};

}  // namespace

std::optional<RecordFields> record_from_json(std::string_view text, std::string& error) {
  std::string why;
  auto doc = parse_json(text, why);
  if (!doc) {
    error = "not JSON: " + why;
    return std::nullopt;
  }
  const JsonValue* obj = &*doc;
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
  if (entries->items.size() > 168) {
    error = "more entries than a record holds (168)";
    return std::nullopt;
  }
  for (const JsonValue& item : entries->items) {
    RecordEntry e;
    if (item.kind != JsonValue::Kind::object || !r.read_float(item, "time_s", e.time_s) ||
        !r.read_float(item, "value", e.value) || !r.read_int(item, "point", e.point) ||
        !r.read_int(item, "level", e.level)) {
      error = "entry " + std::to_string(f.entries.size() + 1) + ": " + (error.empty() ? "no object" : error);
      return std::nullopt;
    }
    f.entries.push_back(e);
  }
  place_points(f);
  return f;
}

}  // namespace vfrecord
