#include "support/json.h"

#include <cstdlib>
#include <stdexcept>

#include "pc/cp866.h"

namespace testing_support {

namespace {

struct Parser {
  std::string_view s;
  std::size_t i = 0;

  void space() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  }
  bool eat(char c) {
    space();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  Json value() {
    space();
    if (i >= s.size()) throw std::runtime_error("end");
    char c = s[i];
    if (c == '{') {
      ++i;
      auto obj = std::make_shared<Json::Object>();
      if (!eat('}')) {
        do {
          space();
          std::string key = string();
          if (!eat(':')) throw std::runtime_error(":");
          (*obj)[key] = value();
        } while (eat(','));
        if (!eat('}')) throw std::runtime_error("}");
      }
      return Json{obj};
    }
    if (c == '[') {
      ++i;
      auto arr = std::make_shared<Json::Array>();
      if (!eat(']')) {
        do arr->push_back(value());
        while (eat(','));
        if (!eat(']')) throw std::runtime_error("]");
      }
      return Json{arr};
    }
    if (c == '"') return Json{string()};
    if (s.substr(i, 4) == "true") return i += 4, Json{true};
    if (s.substr(i, 5) == "false") return i += 5, Json{false};
    if (s.substr(i, 4) == "null") return i += 4, Json{nullptr};
    std::string num;
    while (i < s.size() && std::string_view("+-0123456789.eE").find(s[i]) != std::string_view::npos) num += s[i++];
    if (num.empty()) throw std::runtime_error("value");
    return Json{std::strtod(num.c_str(), nullptr)};
  }
  std::string string() {
    if (i >= s.size() || s[i] != '"') throw std::runtime_error("\"");
    ++i;
    std::string out;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\' && i + 1 < s.size()) {
        char e = s[i + 1];
        i += 2;
        if (e == 'u' && i + 4 <= s.size()) {
          pc::append_utf8(out, static_cast<char32_t>(std::strtoul(std::string(s.substr(i, 4)).c_str(), nullptr, 16)));
          i += 4;
        } else {
          out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
      } else {
        out += s[i++];
      }
    }
    if (i >= s.size()) throw std::runtime_error("unterminated");
    ++i;
    return out;
  }
};

const Json& null_json() {
  static const Json j{nullptr};
  return j;
}

}  // namespace

const Json& Json::operator[](const std::string& key) const {
  if (!is_object()) return null_json();
  const auto& obj = *std::get<std::shared_ptr<Object>>(value);
  auto it = obj.find(key);
  return it == obj.end() ? null_json() : it->second;
}

const Json& Json::operator[](std::size_t idx) const {
  if (!std::holds_alternative<std::shared_ptr<Array>>(value)) return null_json();
  const auto& arr = *std::get<std::shared_ptr<Array>>(value);
  return idx < arr.size() ? arr[idx] : null_json();
}

std::size_t Json::size() const {
  if (std::holds_alternative<std::shared_ptr<Array>>(value)) return std::get<std::shared_ptr<Array>>(value)->size();
  if (is_object()) return std::get<std::shared_ptr<Object>>(value)->size();
  return 0;
}

bool Json::has(const std::string& key) const {
  return is_object() && std::get<std::shared_ptr<Object>>(value)->count(key) > 0;
}

std::optional<Json> parse_json(std::string_view text) {
  try {
    Parser p{text};
    Json j = p.value();
    p.space();
    if (p.i != text.size()) return std::nullopt;
    return j;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace testing_support
