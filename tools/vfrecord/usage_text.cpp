/*
 * Builds vfrecord's help texts from the command table. program_usage lists every command with a
 * wrapped synopsis and its summary aligned at one column; command_usage gives one command's
 * wrapped synopsis, description and option list. Both take their synopsis from synopsis_items and
 * wrapped, so a change in how options are shown appears in both.
 */
#include "usage_text.h"

#include <algorithm>

namespace vfrecord {

namespace {

// Lines wrap before these widths; a continuation starts under the first item.
constexpr std::size_t kProgramWidth = 80;
constexpr std::size_t kCommandWidth = 88;
// Where the program's help starts each command's summary.
constexpr std::size_t kSummaryColumn = 36;

// An option's value as help shows it: the allowed values, else its name.
std::string shown_value(const OptionRow& option) {
  // Allowed values are joined by |, as in auto|eye|grid|bars.
  if (option.allowed.empty()) return option.value_name;
  std::string out;
  for (const std::string& v : option.allowed) out.append(out.empty() ? "" : "|").append(v);
  return out;
}

// The operands, then each option as "-o OUT", in brackets when it may be left out.
std::vector<std::string> synopsis_items(const CommandRow& command) {
  std::vector<std::string> items{command.operands.synopsis};
  for (const OptionRow& option : command.options) {
    std::string item = std::string(option.name) + " " + shown_value(option);
    // An option whose row names a message for when it is missing is shown bare, as required; any
    // other is put in brackets, as in [--width N].
    items.push_back(option.missing ? item : "[" + item + "]");
  }
  return items;
}

// head and the items separated by spaces, wrapped before width; the last line is left
// open for the caller.
std::string wrapped(const std::string& head, const std::vector<std::string>& items, std::size_t width) {
  // The first item always stays on the head's line, however long. A later item moves to a new line
  // indented by the head's width when it would end past width, counting its separating space: at
  // 75 of 80, a 6-character item needs 82 and wraps.
  std::string out = head;
  std::size_t line = head.size();
  bool first = true;
  for (const std::string& item : items) {
    if (!first && line + 1 + item.size() > width) {
      out.append("\n").append(head.size(), ' ');
      line = head.size();
    } else if (!first) {
      out += " ";
      ++line;
    }
    out += item;
    line += item.size();
    first = false;
  }
  return out;
}

// Counts the characters after the last newline, or the whole text when there is none.
std::size_t last_line_size(const std::string& text) {
  const auto newline = text.rfind('\n');
  return newline == std::string::npos ? text.size() : text.size() - newline - 1;
}

std::string options_text(const CommandRow& command) {
  std::vector<std::string> heads;
  std::size_t column = 0;
  for (const OptionRow& option : command.options) {
    heads.push_back("  " + std::string(option.name) + " " + shown_value(option));
    // The help column is set two past the longest head, so every help text starts at the same
    // place.
    column = std::max(column, heads.back().size() + 2);
  }
  std::string out = "\noptions:\n";
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const OptionRow& option = command.options[i];
    out.append(heads[i]).append(column - heads[i].size(), ' ').append(option.help);
    if (option.default_value) out.append(" (default ").append(option.default_value).append(")");
    out += "\n";
  }
  return out;
}

}  // namespace

std::string program_usage(const std::vector<CommandRow>& commands) {
  std::string out =
      "usage: vfrecord COMMAND [OPTIONS] FILE...\n"
      "Reads, converts, checks and draws the station's record files (*.OP?).\n"
      "\n"
      "commands:\n";
  for (const CommandRow& command : commands) {
    std::string synopsis = wrapped("  " + std::string(command.name) + " ", synopsis_items(command), kProgramWidth);
    const std::size_t end = last_line_size(synopsis);
    // Example: "  show FILE..." ends at 14, and 14+2 ≤ 36, so 22 spaces bring the summary to
    // column 36. A synopsis ending past 34 puts the summary on its own line, indented 36.
    if (end + 2 <= kSummaryColumn) {
      synopsis.append(kSummaryColumn - end, ' ');
    } else {
      synopsis.append("\n").append(kSummaryColumn, ' ');
    }
    out.append(synopsis).append(command.summary).append("\n");
  }
  out +=
      "\n"
      "Directories are walked for *.OP? files; anything else that is no regular file is\n"
      "refused. A file that is no record (what check calls damaged: a trial journal named\n"
      "among the records, say) is refused by show, export and render, one line on standard\n"
      "error, and the other files are still done. After -- every argument is a file.\n"
      "`vfrecord COMMAND --help` tells more.\n"
      "Exit status: 0 done, 1 a damaged, unreadable or refused input or an output that\n"
      "could not be written, 2 bad use.\n";
  return out;
}

std::string command_usage(const CommandRow& command) {
  std::string out =
      wrapped("usage: vfrecord " + std::string(command.name) + " ", synopsis_items(command), kCommandWidth);
  out.append("\n").append(command.description);
  if (!command.options.empty()) out += options_text(command);
  return out;
}

}  // namespace vfrecord
