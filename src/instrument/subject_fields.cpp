/*
 * Converts between a subject with its eye and the six code page 866 texts of the subject form.
 * subject_form_texts fills the texts from a subject. read_subject_form trims each text with
 * field_text, converts it to UTF-8, matches the eye by a prefix of its name, and then runs one
 * check per field in form order, returning the first failure it finds. fill_in_known_subject
 * merges a subject found by its ID into the texts, and subject_line makes the console's one-line
 * summary. Names and notes leave UTF-8 through to_cp866, in which any character without a byte
 * becomes '?'.
 */
#include "instrument/subject_fields.h"

#include "pc/cp866.h"

namespace vfs {

namespace {

// Entries are in enumerator order, because index() uses a SubjectField's value as the position in
// this array. Birth date's 10 characters hold a date written as 1960-05-01.
constexpr std::array<SubjectFieldLayout, kSubjectFieldCount> kLayout = {{
    {"Subject ID", kSubjectIdMax},
    {"Family name", kSubjectNameMax},
    {"Given name", kSubjectNameMax},
    {"Birth date", 10},
    {"Eye", 5},
    {"Note", kSubjectNoteMax},
}};

// The enum's value is also the field's position in SubjectFormTexts.
std::size_t index(SubjectField field) { return static_cast<std::size_t>(field); }

// UTF-8 to the station's bytes; a character it has not becomes '?' (a wrong field then).
std::string to_cp866(std::string_view utf8) {
  std::string out;
  // Each decoded character adds exactly one byte. A decode that reports a length of 0 still
  // advances by one byte, so a malformed sequence cannot stall the loop.
  while (!utf8.empty()) {
    std::size_t length = 0;
    const std::optional<char32_t> c = pc::decode_utf8(utf8, length);
    const std::optional<uint8_t> byte = c ? pc::unicode_to_cp866(*c) : std::nullopt;
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    utf8.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

std::optional<std::string> optional_utf8(const SubjectFormTexts& texts, SubjectField field) {
  const std::string text = field_text(texts[index(field)]);
  // A field that is blank, or holds only zero bytes, is absent rather than an empty string.
  if (text.empty()) return std::nullopt;
  return pc::cp866_to_utf8(text);
}

std::optional<Eye> eye_of(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Candidates are tried in the order right, left, both, and the first one whose name starts with
  // the text wins. A text longer than a name never matches it.
  for (Eye eye : {Eye::right, Eye::left, Eye::both}) {
    const std::string_view name = eye_name(eye);
    if (text.size() > name.size()) continue;
    bool same = true;
    // Setting bit 0x20 folds an ASCII capital to its lower case, so "L" compares as 'l' against
    // the start of the name.
    for (std::size_t i = 0; i < text.size(); ++i) same = same && (text[i] | 0x20) == name[i];
    if (same) return eye;
  }
  return std::nullopt;
}

}  // namespace

// The reference points into a static table, so it stays valid for the whole program.
const SubjectFieldLayout& subject_field_layout(SubjectField field) { return kLayout[index(field)]; }

std::string field_text(std::string_view cp866) {
  // Zero bytes become blanks before the trailing blanks are removed, so "AB\0\0" gives "AB" and
  // "A\0B" gives "A B".
  std::string text(cp866);
  for (char& c : text)
    if (c == 0) c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string subject_line(const std::optional<Subject>& subject, const std::optional<Eye>& eye) {
  std::string line = "Subject: ";
  if (subject) {
    line += subject->id;
    // The comma appears only when both names are given: "Testperson" and "Anna" give "Testperson,
    // Anna", while a given name alone gives "Anna".
    const std::string names = to_cp866(subject->family_name.value_or("")) +
                              (subject->family_name && subject->given_name ? ", " : "") +
                              to_cp866(subject->given_name.value_or(""));
    if (!names.empty()) line += "  " + names;
    if (subject->birth_date) line += "  born " + *subject->birth_date;
  } else {
    line += "none (F9 chooses one)";
  }
  line += "   Eye: ";
  line += eye ? eye_name(*eye) : std::string_view("none");
  return line;
}

SubjectFormTexts subject_form_texts(const std::optional<Subject>& subject, const std::optional<Eye>& eye) {
  SubjectFormTexts texts;
  // Without a subject, every field except the eye stays empty. The eye field gets the eye's full
  // name.
  if (subject) {
    texts[index(SubjectField::id)] = subject->id;
    texts[index(SubjectField::family_name)] = to_cp866(subject->family_name.value_or(""));
    texts[index(SubjectField::given_name)] = to_cp866(subject->given_name.value_or(""));
    texts[index(SubjectField::birth_date)] = subject->birth_date.value_or("");
    texts[index(SubjectField::note)] = to_cp866(subject->note.value_or(""));
  }
  if (eye) texts[index(SubjectField::eye)] = eye_name(*eye);
  return texts;
}

std::variant<SubjectAndEye, SubjectFieldError> read_subject_form(const SubjectFormTexts& texts,
                                                                 std::chrono::year_month_day today) {
  SubjectAndEye who;
  // The ID is always kept, even when empty; its check below decides whether it is acceptable.
  who.subject.id = pc::cp866_to_utf8(field_text(texts[index(SubjectField::id)]));
  who.subject.family_name = optional_utf8(texts, SubjectField::family_name);
  who.subject.given_name = optional_utf8(texts, SubjectField::given_name);
  who.subject.birth_date = optional_utf8(texts, SubjectField::birth_date);
  who.subject.note = optional_utf8(texts, SubjectField::note);
  const std::optional<Eye> eye = eye_of(field_text(texts[index(SubjectField::eye)]));

  struct Check {
    SubjectField field;
    std::string error;
  };
  // Every check runs, but only the first non-empty message, in the form's order, is returned. A
  // birth date is checked only when one was given.
  const Check checks[] = {
      {SubjectField::id, subject_id_error(who.subject.id)},
      {SubjectField::family_name, subject_name_error("Family name", who.subject.family_name.value_or(""))},
      {SubjectField::given_name, subject_name_error("Given name", who.subject.given_name.value_or(""))},
      {SubjectField::birth_date, who.subject.birth_date ? birth_date_error(*who.subject.birth_date, today) : ""},
      {SubjectField::eye, eye ? "" : "Eye: right, left or both (R, L or B)"},
      {SubjectField::note, subject_note_error(who.subject.note.value_or(""))},
  };
  for (const Check& check : checks)
    if (!check.error.empty()) return SubjectFieldError{check.field, check.error};
  // This is reached only when the eye check passed, so eye is known to hold a value here.
  who.eye = *eye;
  return who;
}

void fill_in_known_subject(SubjectFormTexts& texts, const Subject& known) {
  // The known subject is passed with no eye, so the eye the operator typed stays. The ID field is
  // left as typed.
  const SubjectFormTexts filled = subject_form_texts(known, std::nullopt);
  // These fields are always replaced. An empty Subject{}, which the form passes for an unknown ID,
  // clears them.
  for (SubjectField field : {SubjectField::family_name, SubjectField::given_name, SubjectField::birth_date})
    texts[index(field)] = filled[index(field)];
  // A note the operator typed wins; the known note fills only a blank one.
  if (field_text(texts[index(SubjectField::note)]).empty())
    texts[index(SubjectField::note)] = filled[index(SubjectField::note)];
}

}  // namespace vfs
