// The subject form's fields as pure decisions: each field's label and length, the form's
// texts (code page 866 bytes, as the station's edit fields hold them) made from a subject
// and an eye and read back into them, the first wrong field with its message, and the
// fill-in from a known subject. An empty optional field is absent.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "exam/subject.h"

namespace vfs {

enum class SubjectField : std::size_t { id, family_name, given_name, birth_date, eye, note };
inline constexpr std::size_t kSubjectFieldCount = 6;

struct SubjectFieldLayout {
  std::string_view label;
  std::size_t length;  // characters of the edit field
};
const SubjectFieldLayout& subject_field_layout(SubjectField field);

// The texts of the form's fields, in code page 866, trailing blanks not significant.
using SubjectFormTexts = std::array<std::string, kSubjectFieldCount>;

// The fields showing `subject` and `eye` (each empty where nothing is given).
SubjectFormTexts subject_form_texts(const std::optional<Subject>& subject, const std::optional<Eye>& eye);

// A field that is wrong, and the message that names it.
struct SubjectFieldError {
  SubjectField field;
  std::string message;
};

// The subject and eye of the fields, or the first wrong field in the form's order. The
// eye may be given by the start of its name ("l" for left), in either case.
std::variant<SubjectAndEye, SubjectFieldError> read_subject_form(const SubjectFormTexts& texts,
                                                                 std::chrono::year_month_day today);

// The fields after a subject's ID was typed: its names and birth date (none for an
// unknown ID) replace those of the form; the eye and the note the operator may have typed stay, a known note
// filling an empty one.
void fill_in_known_subject(SubjectFormTexts& texts, const Subject& known);

// The console's line of the subject and eye chosen, in code page 866: "Subject: P0001
// Testperson, Anna  born 1960-05-01   Eye: left", "none" for what is not chosen yet.
std::string subject_line(const std::optional<Subject>& subject, const std::optional<Eye>& eye);

// A field's text without its trailing blanks and zero bytes (a zero inside is a blank).
std::string field_text(std::string_view cp866);

}  // namespace vfs
