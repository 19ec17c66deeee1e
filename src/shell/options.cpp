/*
 * Turns the command line into Options through one table of option rows, which also yields the
 * usage line and the help text. parse_options matches each argument by name or alias, takes the
 * next argument as its value when the row has a synopsis, and hands it to the row's reader. The
 * reader stores the value or records an error. The subject pieces are checked against each other
 * and against --operator only after the last argument, then assembled into a Subject.
 */
#include "shell/options.h"

#include <cmath>
#include <cstdlib>

#include "base/spoken_list.h"
#include "frontends/common/key_names.h"
#include "frontends/common/shown_text.h"
#include "stimulus/response_keys.h"
#include "stimulus/stimulus_state.h"

namespace vfs {

namespace {

// Accepts only text that strtod consumes completely and that is finite: "12" and "1e3" pass, while
// "12s", "" and "inf" fail; strtod skips leading white space, so " 5" also passes.
bool parse_number(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// The ranges of the numeric options. The calendar of the virtual clock ends where DOS
// dates do (the last second of 2107); a run's time limit stays far inside the clock's
// nanoseconds (about 31 years).
constexpr double kLastEpoch = 4354819199.0;
constexpr double kLongestRun = 1e9;

// What an option's reader works on.
// The subject's options as given, put together once all are read.
struct SubjectPieces {
  std::optional<std::string> id, birth_date, name;
};

// Bundles what every reader needs, so each row's function keeps one signature; fail sets the error
// and returns false, so a reader can end with return p.fail(...).
struct Parsing {
  Options& options;
  SubjectPieces& subject;
  std::chrono::year_month_day today;
  const std::vector<std::string>& frontend_names;
  std::string& error;
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }
};

// One row per option: the parser, the usage line and the help text all come from here.
struct OptionRow {
  const char* name;
  const char* alias;     // another spelling, or nullptr
  const char* synopsis;  // the value as the usage line shows it; nullptr: a flag
  const char* help;      // "--name VALUE" and its explanation, lines indented to match
  bool (*read)(Parsing& p, const std::string& value);
};

// Built once on first call and kept for the program's life; usage_text and parse_options both walk
// it in this order, so the order here is the order of the usage line and the help.
const std::vector<OptionRow>& option_table() {
  static const std::vector<OptionRow> rows = {
      {"--frontend", nullptr, "sdl|tty|headless",
       "  --frontend NAME   sdl (a window), tty (the terminal) or headless (no screen);\n"
       "                    default: sdl with a display, else tty\n",
       [](Parsing& p, const std::string& v) {
         // Only names the caller passed as available front ends are accepted, and the error lists
         // them all.
         for (const std::string& name : p.frontend_names) {
           if (name == v) {
             p.options.frontend = v;
             return true;
           }
         }
         return p.fail("unknown front end '" + frontends::shown_text(v) + "' (" + spoken_list(p.frontend_names) + ")");
       }},
      {"--dir", nullptr, "DIR", "  --dir DIR         run in DIR, the station directory\n",
       [](Parsing& p, const std::string& v) {
         p.options.dir = v;
         return true;
       }},
      {"--keys", nullptr, "FILE|-", "  --keys FILE       key script for the headless front end ('-': standard input)\n",
       [](Parsing& p, const std::string& v) {
         p.options.frontend_options.keys_file = v;
         return true;
       }},
      {"--dump", nullptr, "DIR", "  --dump DIR        write every new screen and events.jsonl into DIR\n",
       [](Parsing& p, const std::string& v) {
         p.options.frontend_options.dump_dir = v;
         return true;
       }},
      {"--clock", nullptr, "real|virtual",
       "  --clock KIND      real or virtual time (virtual is the headless default)\n",
       [](Parsing& p, const std::string& v) {
         if (v != "real" && v != "virtual") return p.fail("--clock takes real or virtual");
         p.options.frontend_options.clock = v;
         return true;
       }},
      {"--epoch", nullptr, "SECONDS", "  --epoch SECONDS   calendar time at start on the virtual clock (default 0)\n",
       [](Parsing& p, const std::string& v) {
         double d = 0;
         // Fractions are accepted and truncated by the cast: 12.9 gives an epoch of 12.
         if (!parse_number(v, d) || d < 0 || d > kLastEpoch)
           return p.fail("--epoch takes a number of seconds from 0 to 4354819199 (the end of 2107)");
         p.options.frontend_options.epoch = static_cast<int64_t>(d);
         return true;
       }},
      {"--max-time", nullptr, "SECONDS", "  --max-time SECS   end a run whose virtual time passes this with status 2\n",
       [](Parsing& p, const std::string& v) {
         double d = 0;
         // Zero and negatives are refused; unlike --epoch the value stays a double, so 0.5 means
         // half a second.
         if (!parse_number(v, d) || d <= 0 || d > kLongestRun)
           return p.fail("--max-time takes a positive number of seconds up to 1000000000");
         p.options.frontend_options.max_time = d;
         return true;
       }},
      {"--drive", nullptr, "L=PATH",
       "  --drive L=PATH    map DOS drive L to a host directory (default: every drive is /)\n",
       [](Parsing& p, const std::string& v) {
         // Needs a letter, '=' and at least one path character: "C=/x" passes, while "C=" and
         // "1=/x" fail; each use appends another pair.
         if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0])))
           return p.fail("--drive takes L=PATH");
         p.options.drives.emplace_back(v[0], v.substr(2));
         return true;
       }},
      {"--scale", nullptr, "N", "  --scale N         integer window scale (sdl; default: fit the screen)\n",
       [](Parsing& p, const std::string& v) {
         double d = 0;
         // The floor comparison refuses fractions: 2.5 fails, while 2.0 passes and becomes 2.
         if (!parse_number(v, d) || d < 1 || d > 16 || d != std::floor(d))
           return p.fail("--scale takes a whole number from 1 to 16");
         p.options.frontend_options.scale = static_cast<int>(d);
         return true;
       }},
      {"--no-aspect", nullptr, nullptr, "  --no-aspect       show 350-line modes without 4:3 correction (sdl)\n",
       [](Parsing& p, const std::string&) {
         p.options.frontend_options.aspect = false;
         return true;
       }},
      {"--operator", nullptr, nullptr,
       "  --operator        an operator console instead of the tour: full-length tests, records\n"
       "                    kept in RECORDS, read and write through the catalog\n",
       [](Parsing& p, const std::string&) {
         p.options.operator_mode = true;
         return true;
       }},
      {"--presentations", nullptr, "N",
       "  --presentations N how often an operator's test shows each point and level (default 3)\n",
       [](Parsing& p, const std::string& v) {
         double d = 0;
         if (!parse_number(v, d) || d < 1 || d > kMaxPresentations || d != std::floor(d))
           return p.fail("--presentations takes a whole number from 1 to " + std::to_string(kMaxPresentations));
         p.options.presentations = static_cast<int>(d);
         return true;
       }},
      {"--response-key", nullptr, "KEY",
       "  --response-key KEY a key that answers in an operator's test besides Space and the\n"
       "                    printable keys (a hand button's), named as in a key script: Enter,\n"
       "                    F1, scan:N ...; not Esc or F10, which end the test, nor P, which\n"
       "                    pauses it\n",
       [](Parsing& p, const std::string& v) {
         std::string why;
         const auto key = frontends::parse_key_name(v, why);
         // Checked in this order, so an unreadable name reports the key parser's own reason before
         // the key's role is looked at.
         if (!key) return p.fail("--response-key: " + why);
         if (vfs::is_operator_key(*key)) return p.fail("--response-key cannot be Esc or F10: they end the test");
         if (vfs::is_pause_key(*key)) return p.fail("--response-key cannot be P: it pauses the test");
         p.options.response_key = key;
         return true;
       }},
      {"--subject", nullptr, "ID",
       "  --subject ID      the operator's subject: 1 to 20 letters, digits, - _ or . (a made-up\n"
       "                    code, not a name: it goes into journals and the index only)\n",
       [](Parsing& p, const std::string& v) {
         // subject_id_error gives empty text for an acceptable id; any other text refuses it, and
         // the reply states the fixed rule instead of that text.
         if (!subject_id_error(v).empty()) return p.fail("--subject takes 1 to 20 letters A-Z, digits, - _ or .");
         p.subject.id = v;
         return true;
       }},
      {"--subject-name", nullptr, "\"FAMILY, GIVEN\"",
       "  --subject-name \"FAMILY, GIVEN\" the subject's names (Latin or Cyrillic, up to 40\n"
       "                    letters each; either may be left out)\n",
       [](Parsing& p, const std::string& v) {
         Subject names;
         split_subject_name(v, names);
         // Each name part the split finds is checked on its own, so leaving one out is allowed;
         // the raw text is stored and split again when the subject is built.
         for (const auto& [field, name] :
              {std::pair{"family name", names.family_name}, {"given name", names.given_name}})
           if (name && !subject_name_error(field, *name).empty())
             return p.fail(std::string("--subject-name: the ") + field + " takes up to 40 Latin or Cyrillic letters");
         p.subject.name = v;
         return true;
       }},
      {"--birth-date", nullptr, "YYYY-MM-DD", "  --birth-date YYYY-MM-DD the subject's birth date\n",
       [](Parsing& p, const std::string& v) {
         if (!birth_date_error(v, p.today).empty())
           return p.fail("--birth-date takes a real date as YYYY-MM-DD, not after today");
         p.subject.birth_date = v;
         return true;
       }},
      {"--eye", nullptr, "right|left|both", "  --eye right|left|both the eye tested\n",
       [](Parsing& p, const std::string& v) {
         p.options.eye = eye_from_name(v);
         if (!p.options.eye) return p.fail("--eye takes right, left or both");
         return true;
       }},
      {"--help", "-h", nullptr, nullptr,
       [](Parsing& p, const std::string&) {
         // --help and --version only set flags; the caller decides what to print, and later
         // options are still parsed and checked.
         p.options.help = true;
         return true;
       }},
      {"--version", nullptr, nullptr, nullptr,
       [](Parsing& p, const std::string&) {
         p.options.version = true;
         return true;
       }},
  };
  return rows;
}

}  // namespace

// Builds one bracketed item per row, "[--name SYNOPSIS]" or "[--name]" for a flag, then appends
// every row's help text; --help and --version have none, so they appear only on the usage line.
std::string usage_text() {
  // The usage line wraps before this width, its continuation lines under the first option.
  constexpr std::size_t kWidth = 90;
  const std::string head = "usage: vfstation ";
  // out collects the whole text; line tracks only the current usage line, so its length alone
  // decides the wrapping.
  std::string out = head, line = head;
  for (const OptionRow& row : option_table()) {
    // Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) on chains of +.
    std::string item = "[";
    item.append(row.name);
    if (row.synopsis) item.append(" ").append(row.synopsis);
    item.append("]");
    // Wraps only when the line already holds an item. With the 17-character head and a line of 80,
    // an item of 10 gives 91 > 90, so it starts a new line indented by 17 spaces.
    if (line.size() > head.size() && line.size() + 1 + item.size() > kWidth) {
      out.append("\n").append(head.size(), ' ');
      line = std::string(head.size(), ' ');
    } else if (line.size() > head.size()) {
      out += " ";
      line += " ";
    }
    out += item;
    line += item;
  }
  out += "\n\nRuns the examination station in the current directory (or DIR).\n";
  for (const OptionRow& row : option_table())
    if (row.help) out += row.help;
  return out;
}

// The host's current date in UTC, since system_clock counts UTC time and the day is floored from
// it.
std::chrono::year_month_day host_today() {
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

std::optional<Options> parse_options(const std::vector<std::string>& args,
                                     const std::vector<std::string>& frontend_names, std::string& error,
                                     std::chrono::year_month_day today) {
  Options o;
  SubjectPieces subject;
  Parsing parsing{o, subject, today, frontend_names, error};
  // Arguments are matched in order, and a value is the very next argument whatever it looks like,
  // so "--dir --operator" gives dir the text "--operator".
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionRow* row = nullptr;
    for (const OptionRow& r : option_table())
      if (a == r.name || (r.alias && a == r.alias)) row = &r;
    if (!row) {
      error = "unknown option '" + frontends::shown_text(a) + "'";
      return std::nullopt;
    }
    std::string value;
    if (row->synopsis) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    // The first reader to refuse ends the parse, and its error is already set.
    if (!row->read(parsing, value)) return std::nullopt;
  }
  // Checked only after every argument, so order does not matter: "--subject X --operator" is
  // accepted.
  if ((subject.id || subject.birth_date || subject.name || o.eye) && !o.operator_mode) {
    error = "--subject, --subject-name, --birth-date and --eye need --operator";
    return std::nullopt;
  }
  if ((subject.birth_date || subject.name) && !subject.id) {
    error = "--subject-name and --birth-date need --subject";
    return std::nullopt;
  }
  if (subject.id) {
    // The subject is built from the id and birth date with its other fields empty;
    // split_subject_name then fills the name from the --subject-name text that was checked
    // earlier.
    o.subject = Subject{*subject.id, {}, {}, subject.birth_date, {}};
    if (subject.name) split_subject_name(*subject.name, *o.subject);
  }
  return o;
}

}  // namespace vfs
