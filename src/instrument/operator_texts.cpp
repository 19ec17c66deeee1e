/*
 * Supplies the operator console's help page and main screen, taking each from the station's files
 * when one opens and from texts compiled in otherwise. The built-in menu is put together in one
 * order: the head, a rule, the column headings, a second rule, then the preset items and the
 * function-key bar. load_operator_menu keeps a file's menu only when reading it leaves model[0] at
 * 1 or more; any other outcome reads the built-in text into the same model.
 */
#include "instrument/operator_texts.h"

#include <memory>

#include "station.h"
#include "ui/menu_file.h"

namespace vfs {

namespace {

// The doubled backslash in the records path is a single backslash on the page shown.
constexpr std::string_view kHelp =
    "\n"
    " VISUAL FIELD STATION - OPERATOR HELP\n"
    " The console waits for the operator: nothing on it ends by itself.\n"
    "\n"
    " Keys on the console\n"
    "   Arrows      choose the preset (columns 1-5, 6-10 and 11-15)\n"
    "   F3, Enter   run a full-length test of the preset on the subject\n"
    "   F2          results of the current record\n"
    "   F5          the stimulus points, the trials of a test and its duration\n"
    "   F6          the catalog: Enter on a file reads it\n"
    "   F7          the catalog: F, a new name, Enter and Enter again write it\n"
    "   F8, End     sample findings;   F4  the guided tour once\n"
    "   F9          the subject and the eye tested (F3 asks for them first)\n"
    "   F10, Esc    end the program: Y ends it, any other key stays\n"
    "\n"
    " During a test the subject looks at the centre mark. A response key (Space,\n"
    " a letter) goes on from the ready screen and answers a spot; P pauses before\n"
    " the next trial; Esc or F10 ends the test and keeps the trials completed.\n"
    " Every test is kept at once as RECORDS\\MMDDNNNN.OP4 with its trial journal.\n"
    "\n"
    " In the catalog's File and mask fields the first character typed replaces\n"
    " the name; an arrow key first keeps it for editing.\n"
    " Esc or F10 closes the results; any key closes this page.\n";

// The tour's main screen (frame, colours, presets) with the operator's rows and keys;
// rows 21 and 22 are the console's own (its keys and its status line).
constexpr std::string_view kMenuHead =
    "S 0 79 0 23 23 30 23 63 2 0\n"
    ".30 1 31 \"VISUAL FIELD STATION\"\n"
    ".20 2 27 \"Perimetry, brightness and reaction tests\"\n"
    ".3 3 23 \"Operator console: the arrows choose a preset, F3 or Enter tests the\"\n"
    ".3 4 23 \"subject with it (every point at every level; Esc ends a test early).\"\n"
    ".3 5 23 \"Every test is kept in RECORDS. F2 results, F5 points and duration,\"\n"
    ".3 6 23 \"F6 read, F7 write, F8 samples, F9 subject, F4 tour, F10/Esc ends.\"\n";

// Each heading sits on row 8, between the rules at rows 7 and 20, and at column 5, 30 or 55, the
// same columns as the items under it.
constexpr std::string_view kMenuHeadings =
    ".5 8 27 \"Brightness ramp\"\n"
    ".30 8 27 \"Reaction time\"\n"
    ".55 8 27 \"Dot pairs\"\n";

// Fifteen presets, five to a column on rows 10 to 18, listed column by column so that their order
// matches the help's "columns 1-5, 6-10 and 11-15". The bar's ten labels follow the order of F1 to
// F10 as the help describes them.
constexpr std::string_view kMenuItems =
    ":5 10 0 0 0 0 \"Ramp: red spot\"\n"
    ":5 12 0 0 0 0 \"Ramp: green spot\"\n"
    ":5 14 0 0 0 0 \"Ramp: blue spot\"\n"
    ":5 16 0 0 0 0 \"Ramp: white on grey\"\n"
    ":5 18 0 0 0 0 \"Ramp: four colours\"\n"
    ":30 10 0 0 0 0 \"Reaction: red spot\"\n"
    ":30 12 0 0 0 0 \"Reaction: green spot\"\n"
    ":30 14 0 0 0 0 \"Reaction: blue spot\"\n"
    ":30 16 0 0 0 0 \"Reaction: white/grey\"\n"
    ":30 18 0 0 0 0 \"Reaction: 4 colours\"\n"
    ":55 10 0 0 0 0 \"Pair ramp: red\"\n"
    ":55 12 0 0 0 0 \"Pair ramp: green\"\n"
    ":55 14 0 0 0 0 \"Pair ramp: blue\"\n"
    ":55 16 0 0 0 0 \"Pair ramp: white\"\n"
    ":55 18 0 0 0 0 \"Pair: black on grey\"\n"
    "|Help,Result,Test,Tour,Points,Read,Write,Diagn.,Subj.,Exit\n"
    "-\n";

// The same width as the console's status row, kStatusColumns.
constexpr std::size_t kRuleLength = 76;
constexpr char kRuleChar = '\xC4';  // the single horizontal line of code page 866

// Builds a line in the same shape as the heading lines, with the row number in the second place:
// rule_row(7) gives ".2 7 30 \"", then 76 rule characters, then "\"" and LF.
std::string rule_row(int row) {
  return ".2 " + std::to_string(row) + " 30 \"" + std::string(kRuleLength, kRuleChar) + "\"\n";
}

}  // namespace

// A copy of the compiled-in page, with LF line ends.
std::string built_in_operator_help() { return std::string(kHelp); }

std::string built_in_operator_menu() {
  // The rules above and below the presets, where the tour has them.
  return std::string(kMenuHead) + rule_row(7) + std::string(kMenuHeadings) + rule_row(20) + std::string(kMenuItems);
}

pc::DosFilePtr open_operator_help(Station& s) {
  // A help file that opens is shown as it stands, without any check of its content.
  if (auto f = s.pc.dos().open_text(kOperatorHelpFile)) return f;
  // The fallback is wrapped as a read-text DosFile, so callers read the built-in page the same way
  // they read a file.
  return std::make_unique<pc::DosFile>(kHelp, pc::DosFile::Mode::read_text);
}

void load_operator_menu(Station& s, MenuModel& model) {
  if (auto f = s.pc.dos().open_text(kOperatorMenuFile)) {
    read_menu_file(*f, model);
    // A file whose read leaves model[0] below 1 is treated as a menu without a screen. A file that
    // does not open falls through here as well.
    if (model[0] >= 1) return;
  }
  const std::string text = built_in_operator_menu();
  pc::DosFile built_in(text, pc::DosFile::Mode::read_text);
  read_menu_file(built_in, model);
}

}  // namespace vfs
