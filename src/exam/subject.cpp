/*
 * Checks each field of a subject and converts dates and names. Each *_error function returns empty
 * text for a right value or the message the form shows, and subject_error runs them in the form's
 * order and stops at the first message. IDs are checked byte by byte against ASCII. Names and
 * notes are walked as UTF-8 characters, and each character must also be one that
 * pc::unicode_to_cp866 can encode. Dates are read from strict YYYY-MM-DD text into std::chrono
 * values, which birth_date_error and age_years compare.
 */
#include "exam/subject.h"

#include <array>
#include <charconv>

#include "pc/cp866.h"

namespace vfs {

namespace {

// The order matches Eye's enumerators, because eye_name and eye_from_name convert between the two
// by index.
constexpr std::array<std::string_view, 3> kEyeNames = {"right", "left", "both"};

bool is_id_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// Calls `each` with every character of `utf8`; false when the text is not UTF-8 or
// `each` refuses one.
template <typename Each>
bool each_char(std::string_view utf8, std::size_t& count, Each each) {
  // The count is of characters, not bytes: a Cyrillic letter takes two UTF-8 bytes but counts once
  // against the 40 or 60 limit.
  count = 0;
  while (!utf8.empty()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = pc::decode_utf8(utf8, length);
    // decode_utf8 sets length to the bytes it read; on bad UTF-8 or a refused character the walk
    // stops, leaving count at the characters accepted so far.
    if (!c || !each(*c)) return false;
    utf8.remove_prefix(length);
    ++count;
  }
  return true;
}

bool typed_by_station(char32_t c) { return pc::unicode_to_cp866(c).has_value(); }

bool is_name_char(char32_t c) {
  const bool latin = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
  // Within the Cyrillic block, only characters that code page 866 encodes pass.
  const bool cyrillic = c >= 0x400 && c <= 0x4FF && typed_by_station(c);
  return latin || cyrillic || c == U' ' || c == U'-' || c == U'\'' || c == U'.';
}

// Control characters below space and DEL are refused even where code page 866 could encode them.
bool is_note_char(char32_t c) { return c >= 0x20 && c != 0x7F && typed_by_station(c); }

std::optional<unsigned> digits(std::string_view text) {
  unsigned value = 0;
  // The loop refuses signs and spaces; empty text then fails in from_chars, and a value too large
  // for unsigned fails with result_out_of_range.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// There is no range check, so eye must be one of the three enumerators.
std::string_view eye_name(Eye eye) { return kEyeNames[static_cast<std::size_t>(eye)]; }

std::optional<Eye> eye_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kEyeNames.size(); ++i)
    if (kEyeNames[i] == name) return static_cast<Eye>(i);
  return std::nullopt;
}

std::string subject_id_error(std::string_view id) {
  // The length is counted in bytes, which is safe here because only ASCII characters pass; empty
  // text fails.
  bool right = !id.empty() && id.size() <= kSubjectIdMax;
  for (char c : id) right = right && is_id_char(c);
  if (right) return {};
  return "Subject ID: 1 to 20 letters A-Z, digits, - _ or .";
}

std::string subject_name_error(std::string_view field, std::string_view utf8_name) {
  std::size_t count = 0;
  // An empty name passes with count 0; subject_error checks names only when they are present.
  if (each_char(utf8_name, count, is_name_char) && count <= kSubjectNameMax) return {};
  return std::string(field) + ": up to 40 Latin or Cyrillic letters";
}

std::string birth_date_error(std::string_view date, std::chrono::year_month_day today) {
  const std::optional<std::chrono::year_month_day> day = parse_iso_date(date);
  // ok() refuses impossible days, so "2023-02-30" gives this message.
  if (!day) return "Birth date: a real date as YYYY-MM-DD";
  // A birth date equal to today is accepted.
  if (*day > today) return "Birth date: not after today";
  return {};
}

std::string subject_note_error(std::string_view utf8_note) {
  std::size_t count = 0;
  if (each_char(utf8_note, count, is_note_char) && count <= kSubjectNoteMax) return {};
  return "Note: up to 60 characters";
}

std::string subject_error(const Subject& subject, std::chrono::year_month_day today) {
  std::string error = subject_id_error(subject.id);
  if (error.empty() && subject.family_name) error = subject_name_error("Family name", *subject.family_name);
  if (error.empty() && subject.given_name) error = subject_name_error("Given name", *subject.given_name);
  if (error.empty() && subject.birth_date) error = birth_date_error(*subject.birth_date, today);
  if (error.empty() && subject.note) error = subject_note_error(*subject.note);
  return error;
}

std::optional<std::chrono::year_month_day> parse_iso_date(std::string_view date) {
  // The length and both dashes are fixed: "1990-07-15" passes, while "1990-7-15" has 9 characters
  // and fails.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  const auto year = digits(date.substr(0, 4)), month = digits(date.substr(5, 2)), day = digits(date.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{static_cast<int>(*year)}, std::chrono::month{*month},
                                        std::chrono::day{*day}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

std::optional<int> age_years(std::chrono::year_month_day birth, std::chrono::year_month_day on) {
  // Birth and on being the same day gives 0.
  if (on < birth) return std::nullopt;
  int years = static_cast<int>(on.year()) - static_cast<int>(birth.year());
  const std::chrono::month_day birthday{birth.month(), birth.day()}, that_day{on.month(), on.day()};
  // For a birth on 2000-02-29 and on = 2023-02-28: 23 years, but (2,28) < (2,29), so the result is
  // 22; on 2023-03-01 it is 23.
  if (that_day < birthday) --years;
  return years;
}

void split_subject_name(std::string_view text, Subject& subject) {
  // With no comma, find gives npos and substr(0, npos) takes the whole text as the family name.
  const std::size_t comma = text.find(',');
  const std::string_view family = trimmed(text.substr(0, comma));
  const std::string_view given = comma == std::string_view::npos ? std::string_view{} : trimmed(text.substr(comma + 1));
  // Both fields are always overwritten: " , B" clears the family name and sets the given name to
  // "B"; "A, B, C" gives the given name "B, C".
  subject.family_name = family.empty() ? std::nullopt : std::optional<std::string>(family);
  subject.given_name = given.empty() ? std::nullopt : std::optional<std::string>(given);
}

}  // namespace vfs
