// The commands of vfrecord, each as its row (command_row.h): show, export, import,
// check, render, and the index of exams (index, exams, subjects), and the whole program that dispatches to them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command_row.h"

namespace vfrecord {

CommandRow show_command();
CommandRow export_command();
CommandRow import_command();
CommandRow check_command();
CommandRow render_command();
CommandRow index_command();
CommandRow exams_command();
CommandRow subjects_command();

// The rows in the order the program's help lists them.
const std::vector<CommandRow>& command_table();

// The whole program: the command name first. Reports a UsageError as one line, and
// fails a run whose standard output could not be written (output_streams.h).
int run_vfrecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vfrecord
