/*
 * Reads JSON by recursive descent over a string_view with one cursor. value() looks at the first
 * byte and hands off to object, array, string, literal or number, which advance the cursor and
 * fill a JsonValue in place. The first failure is recorded with its byte offset, and every level
 * returns false at once, so document() reports that first reason. Numbers are only checked against
 * the grammar and kept as text; the as_ accessors convert them later with from_chars.
 */
#include "pc/json_value.h"

#include <charconv>

#include "pc/cp866.h"

namespace pc {

const JsonValue* JsonValue::member(std::string_view key) const {
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

namespace {

// The whole text as a T, or nothing.
template <typename T>
std::optional<T> whole_number(const JsonValue& v) {
  if (v.kind != JsonValue::Kind::number) return std::nullopt;
  T n{};
  const char* end = v.text.data() + v.text.size();
  auto [stop, ec] = std::from_chars(v.text.data(), end, n);
  // A partial read is refused. As an integer, 1.5 stops at the dot and 1e3 stops at the e, so both
  // give nothing; a value beyond the type's range sets an error code.
  if (ec != std::errc{} || stop != end) return std::nullopt;
  return n;
}

}  // namespace

std::optional<double> JsonValue::as_double() const { return whole_number<double>(*this); }

std::optional<float> JsonValue::as_float() const { return whole_number<float>(*this); }

std::optional<long long> JsonValue::as_integer() const { return whole_number<long long>(*this); }

std::string JsonError::message() const { return reason + " at byte " + std::to_string(offset); }

namespace {

// Bounds recursion, since each nested object or array adds a call level through value().
constexpr int kMaxDepth = 64;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char h) {
  if (h >= '0' && h <= '9') return h - '0';
  if (h >= 'a' && h <= 'f') return h - 'a' + 10;
  if (h >= 'A' && h <= 'F') return h - 'A' + 10;
  return -1;
}

class Parser {
 public:
  Parser(std::string_view t, JsonEscapes escapes) : t_(t), escapes_(escapes) {}

  std::optional<JsonValue> document(JsonError& error) {
    JsonValue v;
    if (value(v, 0)) {
      skip_space();
      // Only blanks may follow the value; for example "1 2" fails at byte 2.
      if (at_ == t_.size()) return v;
      fail("text after the value");
    }
    error = error_;
    return std::nullopt;
  }

 private:
  // The first failure is the one reported; every caller returns at once.
  bool fail(const char* why) {
    if (error_.reason.empty()) error_ = {why, at_};
    return false;
  }
  bool at(char c) const { return at_ < t_.size() && t_[at_] == c; }
  bool at_digit() const { return at_ < t_.size() && is_digit(t_[at_]); }
  void skip_digits() {
    while (at_digit()) ++at_;
  }
  void skip_space() {
    while (at(' ') || at('\t') || at('\n') || at('\r')) ++at_;
  }
  bool literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off word such as "tru" compares unequal and
    // fails instead of reading past the text.
    if (t_.substr(at_, word.size()) != word) return fail("unknown word");
    at_ += word.size();
    return true;
  }

  // `depth` counts the arrays and objects around the value.
  bool value(JsonValue& v, int depth) {
    skip_space();
    if (at_ >= t_.size()) return fail("unexpected end");
    const char c = t_[at_];
    // Checked before descending: at depth 64 a scalar is still allowed but no further container,
    // so at most 64 containers nest.
    if ((c == '{' || c == '[') && depth >= kMaxDepth) return fail("nested too deeply");
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
      v.kind = JsonValue::Kind::string;
      return string(v.text);
    }
    if (c == 't' || c == 'f') {
      v.kind = JsonValue::Kind::boolean;
      v.flag = c == 't';
      return literal(v.flag ? "true" : "false");
    }
    if (c == 'n') return literal("null");
    return number(v);
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool number(JsonValue& v) {
    const std::size_t start = at_;
    if (at('-')) ++at_;
    // A byte that starts no value reports "not a value"; a minus with no digit after it reports
    // "bad number".
    if (!at_digit()) return fail(at_ == start ? "not a value" : "bad number");
    // A leading zero ends the integer part, so 012 stops after the 0, and the 1 then fails as text
    // after the value or as a missing separator.
    if (at('0')) {
      ++at_;
    } else {
      skip_digits();
    }
    if (at('.')) {
      ++at_;
      if (!at_digit()) return fail("bad number");
      skip_digits();
    }
    if (at('e') || at('E')) {
      ++at_;
      if (at('+') || at('-')) ++at_;
      if (!at_digit()) return fail("bad number");
      skip_digits();
    }
    v.kind = JsonValue::Kind::number;
    v.text = std::string(t_.substr(start, at_ - start));
    return true;
  }

  bool hex4(unsigned& code) {
    if (at_ + 4 > t_.size()) return fail("short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hex_digit(t_[at_++]);
      if (d < 0) return fail("bad \\u escape");
      code = code * 16 + static_cast<unsigned>(d);
    }
    return true;
  }

  // The character of a \u escape (its "\u" read), a surrogate pair read as one.
  bool escaped_character(std::string& out) {
    unsigned code = 0;
    if (!hex4(code)) return false;
    // A low surrogate cannot begin a character.
    if (code >= 0xDC00 && code <= 0xDFFF) return fail("lone surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (t_.substr(at_, 2) != "\\u") return fail("lone surrogate");
      at_ += 2;
      if (!hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x100 && escapes_ == JsonEscapes::bytes) {
      out += static_cast<char>(code);
    } else {
      append_utf8(out, static_cast<char32_t>(code));
    }
    return true;
  }

  bool string(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < t_.size()) {
      const char c = t_[at_];
      // Raw bytes below 0x20 are refused, which the writer never emits; bytes of 0x80 and above
      // pass through unchanged.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control byte in a string");
      ++at_;
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last byte leaves the loop and fails as an unterminated string.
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
        case 'u':
          if (!escaped_character(out)) return false;
          break;
        default: return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }

  bool array(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::array;
    ++at_;
    skip_space();
    if (at(']')) return ++at_, true;
    for (;;) {
      JsonValue item;
      if (!value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      skip_space();
      if (at(',')) {
        ++at_;
        continue;
      }
      if (at(']')) return ++at_, true;
      // A trailing comma is refused: after it, value() finds ], which is not a value.
      return fail("expected , or ]");
    }
  }

  bool object(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::object;
    ++at_;
    skip_space();
    if (at('}')) return ++at_, true;
    for (;;) {
      skip_space();
      // This also refuses a trailing comma before }, since a member name must be a quoted string.
      if (!at('"')) return fail("expected a member name");
      std::string key;
      if (!string(key)) return false;
      skip_space();
      if (!at(':')) return fail("expected :");
      ++at_;
      JsonValue item;
      if (!value(item, depth + 1)) return false;
      v.members.insert_or_assign(std::move(key), std::move(item));
      skip_space();
      if (at(',')) {
        ++at_;
        continue;
      }
      if (at('}')) return ++at_, true;
      return fail("expected , or }");
    }
  }

  std::string_view t_;
  JsonEscapes escapes_;
  std::size_t at_ = 0;
  JsonError error_;
};

}  // namespace

// A fresh parser for each call, so its cursor and first error never carry over between documents.
std::optional<JsonValue> parse_json(std::string_view text, JsonError& error, JsonEscapes escapes) {
  return Parser(text, escapes).document(error);
}

}  // namespace pc
