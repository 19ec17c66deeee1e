/*
 * Wraps a parsed JSON document so that lookups never yield a null pointer. Each Json shares
 * ownership of the whole document and points at one value inside it, and a missing member or item
 * points at one shared null value instead. The typed accessors throw runtime_error when the kind
 * differs.
 */
#include "support/json.h"

#include <stdexcept>

namespace testing_support {

namespace {

using Kind = pc::JsonValue::Kind;

const pc::JsonValue& null_value() {
  static const pc::JsonValue null;
  return null;
}

[[noreturn]] void not_a(const char* kind) { throw std::runtime_error(std::string("the JSON value is no ") + kind); }

}  // namespace

Json::Json(std::shared_ptr<const pc::JsonValue> document) : document_(std::move(document)), value_(document_.get()) {}

// Every child view shares document_, so it stays valid after the view it came from is gone.
Json Json::at(const pc::JsonValue* value) const { return Json(document_, value ? value : &null_value()); }

Json Json::operator[](const std::string& key) const { return at(value_->member(key)); }

Json Json::operator[](std::size_t i) const {
  // A value that is not an array and an index past the end both read as null, e.g. index 3 of a
  // 3-item array.
  const bool present = value_->kind == Kind::array && i < value_->items.size();
  return at(present ? &value_->items[i] : nullptr);
}

std::size_t Json::size() const {
  if (value_->kind == Kind::array) return value_->items.size();
  if (value_->kind == Kind::object) return value_->members.size();
  return 0;
}

bool Json::has(const std::string& key) const { return value_->member(key) != nullptr; }

double Json::number() const {
  const std::optional<double> n = value_->as_double();
  if (!n) not_a("number");
  return *n;
}

const std::string& Json::str() const {
  if (value_->kind != Kind::string) not_a("string");
  return value_->text;
}

bool Json::boolean() const {
  if (value_->kind != Kind::boolean) not_a("boolean");
  return value_->flag;
}

std::optional<Json> parse_json(std::string_view text) {
  pc::JsonError error;
  std::optional<pc::JsonValue> value = pc::parse_json(text, error);
  if (!value) return std::nullopt;
  return Json(std::make_shared<const pc::JsonValue>(std::move(*value)));
}

}  // namespace testing_support
