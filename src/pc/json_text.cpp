/*
 * Builds JSON text by appending to a string: json_quote makes a string literal, and each object
 * member or array item writes its separator before its value. The separator depends only on what
 * is already written, so str() just appends the closing bracket and leaves the builder usable.
 */
#include "pc/json_text.h"

#include <cmath>
#include <cstdio>

#include "pc/float_text.h"

namespace pc {

namespace {

bool escaped(unsigned char byte, JsonStyle style) { return byte < 0x20 || (style.printable_ascii_only && byte > 0x7e); }

}  // namespace

std::string json_quote(std::string_view text, JsonStyle style) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (escaped(byte, style)) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", byte);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

void JsonObject::key(std::string_view key) {
  // Anything beyond the opening brace means a member came before, so a separator goes first.
  if (text_.size() > 1) text_ += style_.spaced ? ", " : ",";
  text_ += json_quote(key, style_);
  text_ += style_.spaced ? ": " : ":";
}

JsonObject& JsonObject::number(std::string_view k, long long value) { return raw(k, std::to_string(value)); }

JsonObject& JsonObject::boolean(std::string_view k, bool value) { return raw(k, value ? "true" : "false"); }

JsonObject& JsonObject::string(std::string_view k, std::string_view text) { return raw(k, json_quote(text, style_)); }

namespace {

// JSON has no NaN or infinity; a damaged value is no number at all.
std::string real_json(float value) { return std::isfinite(value) ? float_text(value) : "null"; }

}  // namespace

JsonObject& JsonObject::real(std::string_view k, float value) { return raw(k, real_json(value)); }

JsonObject& JsonObject::null(std::string_view k) { return raw(k, "null"); }

JsonObject& JsonObject::raw(std::string_view k, std::string_view json) {
  key(k);
  text_ += json;
  return *this;
}

JsonArray JsonArray::one_per_line(JsonStyle style, std::string_view indent) {
  JsonArray array(style);
  array.one_per_line_ = true;
  array.indent_ = indent;
  return array;
}

void JsonArray::next() {
  if (one_per_line_) {
    // One per line: every item starts a new line behind the indent, so two items 1 and 2 give "[\n
    // 1,\n  2", and str() then adds "\n]".
    text_ += items_ > 0 ? ",\n" : "\n";
    text_ += indent_;
  } else if (items_ > 0) {
    text_ += style_.spaced ? ", " : ",";
  }
  ++items_;
}

JsonArray& JsonArray::number(long long value) { return raw(std::to_string(value)); }

JsonArray& JsonArray::string(std::string_view text) { return raw(json_quote(text, style_)); }

JsonArray& JsonArray::real(float value) { return raw(real_json(value)); }

JsonArray& JsonArray::raw(std::string_view json) {
  next();
  text_ += json;
  return *this;
}

std::string JsonArray::str() const { return text_ + (one_per_line_ && items_ > 0 ? "\n]" : "]"); }

}  // namespace pc
