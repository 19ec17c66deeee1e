// The command line of the station program: one table of options gives the parser and
// the text of --help.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exam/subject.h"
#include "frontends/frontend.h"
#include "pc/keyboard.h"

namespace vfs {

struct Options {
  std::optional<std::string> frontend;
  std::optional<std::string> dir;
  std::vector<std::pair<char, std::string>> drives;
  frontends::FrontendOptions frontend_options;
  bool operator_mode = false;             // the operator console instead of the tour
  int presentations = 3;                  // of each (point, level) pair in an operator's test
  std::optional<pc::PcKey> response_key;  // answers in an operator's test
  std::optional<Subject> subject;         // the operator's first subject (--subject ...)
  std::optional<Eye> eye;                 // and eye (--eye)
  bool help = false;
  bool version = false;
};

// The host's calendar date in UTC.
std::chrono::year_month_day host_today();

// Nothing, with a one-line reason in error, for a bad command line. A front end must be
// one of frontend_names (the registry's), so a wrong name is refused before anything runs.
// The subject's options need --operator, and --birth-date and --subject-name a --subject;
// a birth date must not be after `today`. No error names a subject's value: it is personal.
std::optional<Options> parse_options(const std::vector<std::string>& args,
                                     const std::vector<std::string>& frontend_names, std::string& error,
                                     std::chrono::year_month_day today = host_today());

// The text of --help, from the same table as the parser.
std::string usage_text();

}  // namespace vfs
