#include "usage_text.h"

#include <map>

namespace vfrecord {

std::string program_usage() {
  return "usage: vfrecord COMMAND [OPTIONS] FILE...\n"
         "Reads, converts, checks and draws the station's record files (*.OP?).\n"
         "\n"
         "commands:\n"
         "  show FILE...                      the header, what its codes mean, and the entries\n"
         "  export [--format csv|json] FILE... [-o OUT]\n"
         "                                    every field and entry, floats exact\n"
         "  import FILE.json -o NEW.OP4       a record file from exported JSON; never overwrites\n"
         "  check FILE...                     whether each file is a well-formed record\n"
         "  render FILE... -o OUT [--view auto|eye|grid|bars] [--scale LOW:HIGH]\n"
         "         [--width N] [--station DIR]\n"
         "                                    the station's results view as an indexed PNG\n"
         "\n"
         "Directories are walked for *.OP? files. `vfrecord COMMAND --help` tells more.\n"
         "Exit status: 0 done, 1 a damaged or unreadable file, 2 bad use.\n";
}

std::optional<std::string> command_usage(const std::string& command) {
  static const std::map<std::string, std::string> texts = {
      {"show",
       "usage: vfrecord show FILE...\n"
       "Prints each record's header (value count, test code as preset or test mode and the\n"
       "levels its entries use, interval code as its limits, stimulus code as size and\n"
       "colour, ring codes as points per quadrant of each ring) and its entries as a table\n"
       "with each point's ring, quadrant and screen position.\n"},
      {"export",
       "usage: vfrecord export [--format csv|json] FILE... [-o OUT]\n"
       "Writes every header field and every entry, floats so that they read back to the same\n"
       "bits (non-finite ones as 0x and their 8 hex digits). CSV (the default): one row per\n"
       "entry with the file and header repeated. JSON: an array of one object per record.\n"
       "Each entry carries its point's ring, quadrant and x, y on the 640 x 350 test screen.\n"
       "To standard output, or to OUT.\n"},
      {"import",
       "usage: vfrecord import FILE.json -o NEW.OP4\n"
       "Writes the record that an exported JSON of one record describes. Exporting a file and\n"
       "importing it gives the same bytes. An existing NEW.OP4 is never overwritten.\n"},
      {"check",
       "usage: vfrecord check FILE...\n"
       "Says for each file whether it is a well-formed record, and why not: its length against\n"
       "the value count, whole entries, finite values, points within the ring layout (or grid)\n"
       "and levels 0 to 3. Exit status 1 when any file is damaged.\n"},
      {"render",
       "usage: vfrecord render FILE... -o OUT [--view auto|eye|grid|bars] [--scale LOW:HIGH]\n"
       "                      [--width N] [--station DIR]\n"
       "Draws the results view of each record as an indexed PNG. With --view auto (the\n"
       "default) the picture is exactly the one the station shows for the record read by name\n"
       "from its directory; eye, grid or bars force a diagram; --scale sets the value scale.\n"
       "The configuration (fonts, palettes, luminance, parameters) is that of --station DIR,\n"
       "else of the record's directory, else of its parent when only that has the fonts.\n"
       "--width N scales the picture up to N pixels wide without smoothing. With several\n"
       "files OUT is a directory that receives NAME.png for each.\n"},
  };
  auto it = texts.find(command);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

}  // namespace vfrecord
