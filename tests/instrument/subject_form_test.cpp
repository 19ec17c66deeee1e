// The subject form driven by keys as the operator types them: every field typed and
// accepted (a Cyrillic name in code page 866 read as UTF-8), Tab and the arrows moving
// between fields, a wrong field named on the message line with the cursor sent to it,
// Esc keeping nothing, the eye alone asked for a subject already chosen, and a known ID
// filling in the rest from the directory; then the fields' pure reading and the
// console's subject line.
#include "instrument/subject_form.h"

#include <gtest/gtest.h>

#include <variant>

#include "instrument/subject_fields.h"
#include "pc/keyboard.h"
#include "support/test_station.h"

namespace {

using namespace std::chrono;

constexpr year_month_day kToday{year{2025}, December, day{13}};
constexpr uint8_t TAB = 9, ENTER = 13, ESC = 27, BS = 8;
constexpr int kMessageRow = 15;

struct Key {
  uint8_t code;
  bool extended = false;
};

std::vector<Key> typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back({static_cast<uint8_t>(c)});
  return keys;
}

struct FormRun {
  std::optional<vfs::SubjectAndEye> result;
  std::string message;   // the message row when the form closed
  bool stopped = false;  // the key script ran out with the form still open
};

FormRun run_form(const std::vector<Key>& keys, const std::optional<vfs::Subject>& subject = {},
                 const std::optional<vfs::Eye>& eye = {}, vfs::SubjectDirectory* known = nullptr) {
  testing_support::TestStation t;
  for (const Key& k : keys) k.extended ? t.frontend.press_extended(k.code) : t.frontend.press(k.code);
  vfs::MemorySubjectDirectory none;
  FormRun run;
  try {
    run.result = vfs::run_subject_form(t.station, subject, eye, known ? *known : none, kToday);
  } catch (const pc::StopRequest&) {
    run.stopped = true;
  }
  run.message = t.row_text(kMessageRow);
  return run;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Key> kTab{{TAB}}, kEnter{{ENTER}}, kEsc{{ESC}}, kUp{{72, true}}, kDown{{80, true}};

TEST(SubjectForm, KeysChooseTheSubjectAndEye) {
  const vfs::Subject before{"P0009", "Probandova", {}, {}, {}};
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::optional<vfs::Subject> subject;
    std::optional<vfs::Eye> eye;
    std::optional<vfs::SubjectAndEye> result;
  };
  const Case cases[] = {
      {"EveryFieldTyped",
       typed("P0001") + kTab + typed("Testperson") + kTab + typed("Anna") + kTab + typed("1960-05-01") + kTab +
           typed("l") + kTab + typed("first visit") + kEnter,
       {},
       {},
       vfs::SubjectAndEye{{"P0001", "Testperson", "Anna", "1960-05-01", "first visit"}, vfs::Eye::left}},
      {"ACyrillicNameAsTheKeyboardTypesIt",
       typed("P0002") + kTab + typed("\x80\xad\xad\xa0") + kDown + kDown + kDown + typed("B") + kEnter,
       {},
       {},
       vfs::SubjectAndEye{{"P0002", "\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0", {}, {}, {}}, vfs::Eye::both}},
      // Up from the first field wraps to the note, then back up to the eye.
      {"UpWrapsToTheLastField",
       typed("P3") + kUp + typed("n") + kUp + typed("right") + kEnter,
       {},
       {},
       vfs::SubjectAndEye{{"P3", {}, {}, {}, "n"}, vfs::Eye::right}},
      {"EscKeepsNothing", typed("P0001") + kTab + typed("x") + kEsc, before, vfs::Eye::right, std::nullopt},
      // A subject already chosen: the form opens at the eye, the rest as it was.
      {"OnlyTheEyeMissing", typed("left") + kEnter, before, {}, vfs::SubjectAndEye{before, vfs::Eye::left}},
      // The ID field goes on from the end of the old ID; Backspace takes characters back.
      // Another, unknown ID keeps nothing of the names before.
      {"TheOldIdEdited", std::vector<Key>(5, Key{BS}) + typed("9") + kEnter, before, vfs::Eye::both,
       vfs::SubjectAndEye{{"9", {}, {}, {}, {}}, vfs::Eye::both}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormRun run = run_form(c.keys, c.subject, c.eye);
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ(run.result.has_value(), c.result.has_value());
    if (run.result && c.result) {
      EXPECT_EQ(run.result->subject, c.result->subject);
      EXPECT_EQ(run.result->eye, c.result->eye);
    }
  }
}

// Enter with a wrong field names it on the message line, changes nothing and sends the
// cursor to it, so that the next keys mend that field.
TEST(SubjectForm, AWrongFieldIsNamedAndMendedInPlace) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string message;
  };
  const Case cases[] = {
      {"NoId", typed("") + kEnter, "Subject ID: 1 to 20 letters A-Z, digits, - _ or ."},
      {"NoEye", typed("P0001") + kEnter, "Eye: right, left or both (R, L or B)"},
      {"ADigitInAName", typed("P0001") + kTab + typed("Test1") + kDown + kDown + kDown + typed("r") + kEnter,
       "Family name: up to 40 Latin or Cyrillic letters"},
      {"NoSuchDay", typed("P0001") + kTab + kTab + kTab + typed("1960-02-30") + kTab + typed("r") + kEnter,
       "Birth date: a real date as YYYY-MM-DD"},
      {"BornTomorrow", typed("P0001") + kTab + kTab + kTab + typed("2025-12-14") + kTab + typed("r") + kEnter,
       "Birth date: not after today"},
      {"AnEyeThatIsNone", typed("P0001") + kTab + kTab + kTab + kTab + typed("x") + kEnter,
       "Eye: right, left or both (R, L or B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormRun wrong = run_form(c.keys);  // the script ends with the form open
    EXPECT_TRUE(wrong.stopped);
    EXPECT_NE(wrong.message.find(c.message), std::string::npos) << wrong.message;
  }
  // The cursor is in the birth date after its error: two Backspaces and the right day.
  const FormRun mended = run_form(typed("P0001") + kTab + kTab + kTab + typed("1960-02-30") + kTab + typed("r") +
                                  kEnter + std::vector<Key>(2, Key{BS}) + typed("28") + kEnter);
  ASSERT_TRUE(mended.result);
  EXPECT_EQ(mended.result->subject.birth_date, "1960-02-28");
}

// Typing a known ID fills in the names and birth date once the ID field is left; the
// eye and a note typed stay the operator's.
TEST(SubjectForm, AKnownIdFillsInTheRest) {
  vfs::MemorySubjectDirectory known;
  known.remember({"P0001", "Testperson", "Anna", "1960-05-01", "glasses"});
  const FormRun filled = run_form(typed("P0001") + kTab + kTab + kTab + kTab + typed("l") + kEnter, {}, {}, &known);
  ASSERT_TRUE(filled.result);
  EXPECT_EQ(filled.result->subject, (vfs::Subject{"P0001", "Testperson", "Anna", "1960-05-01", "glasses"}));
  EXPECT_EQ(filled.result->eye, vfs::Eye::left);
  EXPECT_NE(filled.message.find("A known subject"), std::string::npos) << filled.message;

  // An unknown ID fills nothing.
  const FormRun unknown = run_form(typed("P0002") + kTab + kTab + kTab + kTab + typed("l") + kEnter, {}, {}, &known);
  ASSERT_TRUE(unknown.result);
  EXPECT_EQ(unknown.result->subject, (vfs::Subject{"P0002", {}, {}, {}, {}}));
}

TEST(SubjectFields, TheFormsTextsReadBackAsTheSubject) {
  const vfs::Subject s{"P0001", "\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0", "Anna Maria", "1960-05-01", "note"};
  vfs::SubjectFormTexts texts = vfs::subject_form_texts(s, vfs::Eye::right);
  EXPECT_EQ(texts[1], "\x80\xad\xad\xa0");  // code page 866 on the screen
  EXPECT_EQ(texts[4], "right");
  const auto read = vfs::read_subject_form(texts, kToday);
  ASSERT_TRUE(std::holds_alternative<vfs::SubjectAndEye>(read));
  EXPECT_EQ(std::get<vfs::SubjectAndEye>(read).subject, s);
  texts[3] = "";  // an empty optional field is absent
  EXPECT_EQ(std::get<vfs::SubjectAndEye>(vfs::read_subject_form(texts, kToday)).subject.birth_date, std::nullopt);
  texts[0] = "P 1";
  EXPECT_EQ(std::get<vfs::SubjectFieldError>(vfs::read_subject_form(texts, kToday)).field, vfs::SubjectField::id);
}

TEST(SubjectFields, TheConsolesSubjectLine) {
  EXPECT_EQ(vfs::subject_line({}, {}), "Subject: none (F9 chooses one)   Eye: none");
  EXPECT_EQ(vfs::subject_line(vfs::Subject{"P0001", "Testperson", "Anna", "1960-05-01", "x"}, vfs::Eye::left),
            "Subject: P0001  Testperson, Anna  born 1960-05-01   Eye: left");
  EXPECT_EQ(vfs::subject_line(vfs::Subject{"P0002", {}, "Anna", {}, {}}, {}), "Subject: P0002  Anna   Eye: none");
}

}  // namespace
