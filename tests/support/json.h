// The harness's JSON files (events.jsonl lines, text snapshots, trial journals) as the
// tests read them: the PC's reader (pc/json_value.h) behind a convenient face. A missing
// member or item reads as null; asking a value for another kind than it has throws,
// which fails the test that asked.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc/json_value.h"

namespace testing_support {

class Json {
 public:
  explicit Json(std::shared_ptr<const pc::JsonValue> document);

  bool is_null() const { return value_->kind == pc::JsonValue::Kind::null; }
  bool is_object() const { return value_->kind == pc::JsonValue::Kind::object; }
  Json operator[](const std::string& key) const;
  Json operator[](std::size_t i) const;
  // The items of an array or the members of an object; 0 for anything else.
  std::size_t size() const;
  bool has(const std::string& key) const;
  double number() const;
  const std::string& str() const;
  bool boolean() const;

 private:
  Json(std::shared_ptr<const pc::JsonValue> document, const pc::JsonValue* value)
      : document_(std::move(document)), value_(value) {}
  Json at(const pc::JsonValue* value) const;

  std::shared_ptr<const pc::JsonValue> document_;  // keeps value_ alive
  const pc::JsonValue* value_;
};

std::optional<Json> parse_json(std::string_view text);

}  // namespace testing_support
