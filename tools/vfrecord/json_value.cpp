/*
 * Reads JSON text into a JsonValue tree by recursive descent. parse_json builds a Parser over the
 * text, and document() reads one value that may be followed only by whitespace. value() picks the
 * reader from the first non-space byte, and object() and array() call value() again one level
 * deeper. Every reader moves the shared offset at_ and reports failure through fail(), so the
 * error gives the reason and where reading stopped.
 */
#include "json_value.h"

namespace vfrecord {

// The pointer points into members and stays valid until that member is erased or this value is
// destroyed; null means the key is absent.
const JsonValue* JsonValue::member(const std::string& key) const {
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

namespace {

// A value with more than this many enclosing arrays or objects is refused, which bounds the
// recursion through value(), array() and object().
constexpr int kMaxDepth = 64;

class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  std::optional<JsonValue> document(std::string& error) {
    JsonValue v;
    if (value(v, 0)) {
      skip_space();
      if (at_ == t_.size()) return v;
      fail("text after the value");
    }
    error = why_ + " at byte " + std::to_string(at_);
    return std::nullopt;
  }

 private:
  // Only the first reason is kept: the innermost reader records its failure before its callers
  // return false, so the message names that cause.
  bool fail(const char* why) {
    if (why_.empty()) why_ = why;
    return false;
  }
  void skip_space() {
    while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\n' || t_[at_] == '\r')) ++at_;
  }
  bool literal(std::string_view word) {
    if (t_.substr(at_, word.size()) != word) return fail("unknown word");
    at_ += word.size();
    return true;
  }

  bool value(JsonValue& v, int depth) {
    if (depth > kMaxDepth) return fail("nested too deeply");
    skip_space();
    if (at_ >= t_.size()) return fail("unexpected end");
    const char c = t_[at_];
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
      v.kind = JsonValue::Kind::string;
      return string(v.text);
    }
    if (c == 't' || c == 'f') {
      v.kind = JsonValue::Kind::boolean;
      v.flag = c == 't';
      // kind is set before the word is checked, so a word cut short, such as "tru", fails here as
      // an unknown word.
      return literal(v.flag ? "true" : "false");
    }
    if (c == 'n') return literal("null");
    return number(v);
  }

  bool number(JsonValue& v) {
    const std::size_t start = at_;
    while (at_ < t_.size() && std::string_view("+-0123456789.eE").find(t_[at_]) != std::string_view::npos) ++at_;
    // The run of these characters is kept as text without checking its form; an empty run means no
    // value starts at this byte.
    if (at_ == start) return fail("not a value");
    v.kind = JsonValue::Kind::number;
    v.text = std::string(t_.substr(start, at_ - start));
    return true;
  }

  static void append_utf8(std::string& out, unsigned cp) {
    // Code points below 0x100 become that single byte rather than UTF-8: 0xE9 gives the byte E9,
    // 0x100 gives C4 80, and 0x20AC gives E2 82 AC.
    if (cp < 0x100) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool string(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < t_.size()) {
      const char c = t_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= t_.size()) break;
      const char e = t_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          // Exactly four hex digits are read, most significant first, so the digits 00E9 give cp
          // 0xE9.
          if (at_ + 4 > t_.size()) return fail("short \\u escape");
          unsigned cp = 0;
          for (int i = 0; i < 4; ++i) {
            const char h = t_[at_++];
            const int d = (h >= '0' && h <= '9')   ? h - '0'
                          : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                          : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                   : -1;
            if (d < 0) return fail("bad \\u escape");
            cp = cp * 16 + static_cast<unsigned>(d);
          }
          append_utf8(out, cp);
          break;
        }
        default: return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }

  bool array(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::array;
    ++at_;
    skip_space();
    // An empty array takes its bracket at once; otherwise a value must follow each comma, so [1,]
    // fails at the ] as not a value.
    if (at_ < t_.size() && t_[at_] == ']') return ++at_, true;
    for (;;) {
      JsonValue item;
      if (!value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      skip_space();
      if (at_ < t_.size() && t_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < t_.size() && t_[at_] == ']') return ++at_, true;
      return fail("expected , or ]");
    }
  }

  bool object(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::object;
    ++at_;
    skip_space();
    if (at_ < t_.size() && t_[at_] == '}') return ++at_, true;
    for (;;) {
      skip_space();
      if (at_ >= t_.size() || t_[at_] != '"') return fail("expected a member name");
      std::string key;
      if (!string(key)) return false;
      skip_space();
      if (at_ >= t_.size() || t_[at_] != ':') return fail("expected :");
      ++at_;
      JsonValue item;
      if (!value(item, depth + 1)) return false;
      // A repeated member name keeps its last value.
      v.members[key] = std::move(item);
      skip_space();
      if (at_ < t_.size() && t_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < t_.size() && t_[at_] == '}') return ++at_, true;
      return fail("expected , or }");
    }
  }

  std::string_view t_;
  std::size_t at_ = 0;
  std::string why_;
};

}  // namespace

std::optional<JsonValue> parse_json(std::string_view text, std::string& error) { return Parser(text).document(error); }

}  // namespace vfrecord
