// The subject's fields as the form and the options check them: each field's right and
// wrong values at its edges (length, characters, the calendar), the age at a test's
// date around a birthday and 29 February, the eye's names, "FAMILY, GIVEN" split, and
// the in-memory directory that finds the latest subject chosen under an ID.
#include "exam/subject.h"

#include <gtest/gtest.h>

#include "exam/subject_directory.h"

namespace {

using namespace std::chrono;

// A fixed today keeps the date checks independent of the clock: 2026-12-13 is the last right birth
// date and 2026-12-14 the first wrong one.
constexpr year_month_day kToday{year{2026}, December, day{13}};

TEST(Subject, EachFieldsRightAndWrongValues) {
  struct Case {
    const char* field;
    std::string value;
    bool right;
  };
  // Each length is tested at its edge: ID 20 right and 21 wrong, name 40 and 41, note 60 and 61.
  // An empty name is right but an empty ID is wrong.
  const Case cases[] = {
      {"id", "P0001", true},
      {"id", "a-b_c.D9", true},
      {"id", std::string(20, 'x'), true},
      {"id", std::string(21, 'x'), false},
      {"id", "", false},
      {"id", "P 0001", false},
      {"id", "P/0001", false},
      {"id",
       "\xd0\x90"
       "1",
       false},  // a Cyrillic letter
      {"name", "Testperson", true},
      {"name", "O'Test-Person Jr.", true},
      {"name", "\xd0\xa2\xd0\xb5\xd1\x81\xd1\x82\xd0\xbe\xd0\xb2\xd0\xb0", true},  // Cyrillic
      {"name", "\xd0\x81\xd1\x91", true},                                          // Cyrillic Yo, capital and small
      {"name", "", true},
      {"name", std::string(40, 'a'), true},
      {"name", std::string(41, 'a'), false},
      {"name", "Anna2", false},
      {"name", "Anna, Maria", false},
      {"name", "\xc3\xa9", false},  // a Latin letter with an accent, not on the station's keyboard
      {"name", "\xd0", false},      // not UTF-8
      {"date", "1960-05-01", true},
      {"date", "2024-02-29", true},
      {"date", "2026-12-13", true},
      {"date", "2026-12-14", false},
      {"date", "2023-02-29", false},
      {"date", "1960-13-01", false},
      {"date", "1960-04-31", false},
      {"date", "1960-5-01", false},
      {"date", "1960/05/01", false},
      {"date", "+960-05-01", false},
      {"note", "Follow-up, 3rd visit; glasses +2.5", true},
      {"note", std::string(60, 'n'), true},
      {"note", std::string(61, 'n'), false},
      {"note", "tab\there", false},
  };
  for (const Case& c : cases) {
    // Copied into a std::string so that the comparisons below compare text, not pointers.
    const std::string field = c.field;
    // Any field other than id, name or date goes to the note check.
    const std::string error = field == "id"     ? vfs::subject_id_error(c.value)
                              : field == "name" ? vfs::subject_name_error("Family name", c.value)
                              : field == "date" ? vfs::birth_date_error(c.value, kToday)
                                                : vfs::subject_note_error(c.value);
    // An empty error string means the value is right; on a mismatch the message is printed.
    EXPECT_EQ(error.empty(), c.right) << c.field << " '" << c.value << "': " << error;
  }
}

// Only one error comes back at a time. Given name is named before birth date, and subject ID
// before birth date.
TEST(Subject, TheFirstWrongFieldIsNamedOnce) {
  vfs::Subject s{"P0001", "Testperson", "Anna", "1960-05-01", "first visit"};
  EXPECT_EQ(vfs::subject_error(s, kToday), "");
  s.given_name = "Anna1";
  s.birth_date = "1960-02-30";
  EXPECT_EQ(vfs::subject_error(s, kToday), "Given name: up to 40 Latin or Cyrillic letters");
  // An absent given name passes, so the birth date's error shows next.
  s.given_name.reset();
  EXPECT_EQ(vfs::subject_error(s, kToday), "Birth date: a real date as YYYY-MM-DD");
  s.birth_date = "2027-01-01";
  EXPECT_EQ(vfs::subject_error(s, kToday), "Birth date: not after today");
  s.id = "";
  EXPECT_EQ(vfs::subject_error(s, kToday), "Subject ID: 1 to 20 letters A-Z, digits, - _ or .");
}

// Whole years come from the two dates. Someone born on 29 February is 22 on 2023-02-28 and 23 on
// 2023-03-01, so in a non-leap year the birthday falls on 1 March. A birth after the test's date
// gives no age.
TEST(Subject, AgeInWholeYearsAtTheTestsDate) {
  struct Case {
    const char* birth;
    const char* on;
    std::optional<int> age;
  };
  const Case cases[] = {
      {"1960-05-01", "2026-04-30", 65}, {"1960-05-01", "2026-05-01", 66},           {"1960-05-01", "2026-12-13", 66},
      {"2000-02-29", "2023-02-28", 22}, {"2000-02-29", "2023-03-01", 23},           {"2000-02-29", "2024-02-29", 24},
      {"2026-12-13", "2026-12-13", 0},  {"2026-12-14", "2026-12-13", std::nullopt},
  };
  // The parse results are dereferenced without a check, so every date in the table must be valid.
  for (const Case& c : cases)
    EXPECT_EQ(vfs::age_years(*vfs::parse_iso_date(c.birth), *vfs::parse_iso_date(c.on)), c.age)
        << c.birth << " on " << c.on;
}

// Names round-trip for each eye. Matching is case-sensitive, so "Left" is rejected, and so is an
// empty name.
TEST(Subject, EyeNamesBothWays) {
  for (vfs::Eye eye : {vfs::Eye::right, vfs::Eye::left, vfs::Eye::both})
    EXPECT_EQ(vfs::eye_from_name(vfs::eye_name(eye)), eye);
  EXPECT_EQ(vfs::eye_name(vfs::Eye::left), "left");
  EXPECT_EQ(vfs::eye_from_name("Left"), std::nullopt);
  EXPECT_EQ(vfs::eye_from_name(""), std::nullopt);
}

// Spaces around each part are trimmed, and an empty part becomes absent. Text without a comma is
// the family name alone.
TEST(Subject, FamilyAndGivenNameFromOneText) {
  struct Case {
    const char* text;
    std::optional<std::string> family, given;
  };
  const Case cases[] = {
      {"Testperson, Anna", "Testperson", "Anna"}, {"  Testperson ,Anna Maria ", "Testperson", "Anna Maria"},
      {"Testperson", "Testperson", std::nullopt}, {", Anna", std::nullopt, "Anna"},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Both names start as "old", so each case shows that the split overwrites or clears both
    // fields.
    vfs::Subject s{"P0001", "old", "old", {}, {}};
    vfs::split_subject_name(c.text, s);
    EXPECT_EQ(s.family_name, c.family) << c.text;
    EXPECT_EQ(s.given_name, c.given) << c.text;
  }
}

// A later remember under the same ID replaces the earlier subject. find needs the exact ID: no
// case folding and no prefix match.
TEST(MemorySubjectDirectory, FindsTheLatestSubjectChosenUnderAnId) {
  vfs::MemorySubjectDirectory directory;
  EXPECT_EQ(directory.find("P0001"), std::nullopt);
  directory.remember({"P0001", "Testperson", "Anna", {}, {}});
  directory.remember({"P0002", "Probandova", {}, {}, {}});
  directory.remember({"P0001", "Testperson", "Anna", "1960-05-01", "second"});
  EXPECT_EQ(directory.find("P0001"), (vfs::Subject{"P0001", "Testperson", "Anna", "1960-05-01", "second"}));
  EXPECT_EQ(directory.find("p0001"), std::nullopt);
  EXPECT_EQ(directory.find("P000"), std::nullopt);
}

}  // namespace
