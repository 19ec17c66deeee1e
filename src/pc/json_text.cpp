#include "pc/json_text.h"

#include <cmath>
#include <cstdio>

namespace pc {

std::string json_quote(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

void JsonObject::key(std::string_view key) {
  if (text_.size() > 1) text_.push_back(',');
  text_ += json_quote(key);
  text_.push_back(':');
}

JsonObject& JsonObject::number(std::string_view k, long long value) { return raw(k, std::to_string(value)); }

JsonObject& JsonObject::boolean(std::string_view k, bool value) { return raw(k, value ? "true" : "false"); }

JsonObject& JsonObject::string(std::string_view k, std::string_view utf8) { return raw(k, json_quote(utf8)); }

JsonObject& JsonObject::real(std::string_view k, float value) {
  // JSON has no NaN or infinity; a damaged value is no number at all.
  if (!std::isfinite(value)) return null(k);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  return raw(k, buf);
}

JsonObject& JsonObject::null(std::string_view k) { return raw(k, "null"); }

JsonObject& JsonObject::raw(std::string_view k, std::string_view json) {
  key(k);
  text_ += json;
  return *this;
}

void JsonArray::next() {
  if (text_.size() > 1) text_.push_back(',');
}

JsonArray& JsonArray::number(long long value) {
  next();
  text_ += std::to_string(value);
  return *this;
}

JsonArray& JsonArray::string(std::string_view utf8) {
  next();
  text_ += json_quote(utf8);
  return *this;
}

}  // namespace pc
