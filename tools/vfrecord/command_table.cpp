#include "commands.h"

namespace vfrecord {

const std::vector<CommandRow>& command_table() {
  // Built once, on the first call, in the order help lists them; later calls return the same
  // vector.
  static const std::vector<CommandRow> rows = {show_command(),  export_command(),  import_command(),
                                               check_command(), render_command(),  index_command(),
                                               exams_command(), subjects_command()};
  return rows;
}

}  // namespace vfrecord
