// Whom an operator test examined and which eye: the subject as the form, the options and
// the journal hold it, and the checks of each field, pure, each giving the text the
// form's message line shows (empty when the value is right). Names and notes are UTF-8
// here, as the journal holds them; the form converts its code page 866 fields to and
// from this. A subject's data is personal: it goes into journals and the index only,
// never into a file name or a log line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vfs {

enum class Eye { right, left, both };

struct Subject {
  std::string id;  // required: 1 to kSubjectIdMax of [A-Za-z0-9-_.]
  std::optional<std::string> family_name;
  std::optional<std::string> given_name;
  std::optional<std::string> birth_date;  // YYYY-MM-DD
  std::optional<std::string> note;

  bool operator==(const Subject&) const = default;
};

inline constexpr std::size_t kSubjectIdMax = 20;
inline constexpr std::size_t kSubjectNameMax = 40;  // characters, not bytes
inline constexpr std::size_t kSubjectNoteMax = 60;  // characters, not bytes

// "right", "left", "both", and back; nothing for any other text.
std::string_view eye_name(Eye eye);
std::optional<Eye> eye_from_name(std::string_view name);

// Each empty when `value` is right for its field, else the message naming the field.
std::string subject_id_error(std::string_view id);
// A family or given name: up to kSubjectNameMax Latin or Cyrillic letters (those code
// page 866 has, so those the station's keyboard types), spaces, '-', '\'' and '.'.
std::string subject_name_error(std::string_view field, std::string_view utf8_name);
// A real calendar date as YYYY-MM-DD, not after `today`.
std::string birth_date_error(std::string_view date, std::chrono::year_month_day today);
// Up to kSubjectNoteMax printable characters that code page 866 has.
std::string subject_note_error(std::string_view utf8_note);
// The first error of the subject's fields in the form's order, empty when all are right.
std::string subject_error(const Subject& subject, std::chrono::year_month_day today);

// The date of a YYYY-MM-DD text, when it is one and a real date.
std::optional<std::chrono::year_month_day> parse_iso_date(std::string_view date);
// Whole years from `birth` to `on` (a birthday on 29 February counts on 1 March in
// other years); nothing when `on` is before `birth`.
std::optional<int> age_years(std::chrono::year_month_day birth, std::chrono::year_month_day on);

// "FAMILY, GIVEN" as given on the command line: the family name before the first comma,
// the given name after it, each trimmed; a text without a comma is a family name alone.
// An empty part is absent.
void split_subject_name(std::string_view text, Subject& subject);

}  // namespace vfs
