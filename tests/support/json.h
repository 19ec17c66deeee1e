// A small JSON reader for the harness's files (events.jsonl lines and text snapshots).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testing_support {

struct Json {
  using Object = std::map<std::string, Json>;
  using Array = std::vector<Json>;
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> value;

  bool is_object() const { return std::holds_alternative<std::shared_ptr<Object>>(value); }
  const Json& operator[](const std::string& key) const;
  const Json& operator[](std::size_t i) const;
  std::size_t size() const;
  bool has(const std::string& key) const;
  double number() const { return std::get<double>(value); }
  const std::string& str() const { return std::get<std::string>(value); }
  bool boolean() const { return std::get<bool>(value); }
};

std::optional<Json> parse_json(std::string_view text);

}  // namespace testing_support
