/*
 * Defines the render command: its option table, the parsing of --view, --scale and --width, and
 * the run that writes one indexed PNG per record. run_render fills a single RenderRequest from the
 * options and decides whether -o is a file or a folder before any record is drawn. For each
 * decodable record it calls render_record, widens the picture with scaled_picture when asked, and
 * writes it through write_picture. Usage mistakes throw UsageError, while per-record failures
 * become walk outcomes so the other files still run.
 */
#include <charconv>

#include "command_line.h"
#include "commands.h"
#include "frontends/common/png_writer.h"
#include "output_file.h"
#include "picture_names.h"
#include "record_walk.h"
#include "render_record.h"
#include "scaled_picture.h"
#include "shown_in_message.h"

namespace vfrecord {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxWidth = 8192;

// Any value other than eye, grid or bars, auto included, leaves the diagram unset so the record's
// own is used.
std::optional<vfs::ResultsDiagram> parse_view(const std::string& view) {
  if (view == "eye") return vfs::ResultsDiagram::eye_fields;
  if (view == "grid") return vfs::ResultsDiagram::grid_fields;
  if (view == "bars") return vfs::ResultsDiagram::bar_charts;
  return std::nullopt;  // auto: the record's own
}

// The whole text must be one number: "", "5x" and " 5" throw, while "-1.5" gives -1.5.
float parse_scale_end(const std::string& text) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
    throw UsageError("--scale takes LOW:HIGH, two numbers");
  }
  return v;
}

void parse_scale(const std::string& text, vfs::ResultsViewOverride& view) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) throw UsageError("--scale takes LOW:HIGH, two numbers");
  view.scale_low = parse_scale_end(text.substr(0, colon));
  view.scale_high = parse_scale_end(text.substr(colon + 1));
  // The test is written as not-below so that equal ends and a NaN end are refused too: "0:40"
  // passes, while "40:0" and "10:10" throw.
  if (!(*view.scale_low < *view.scale_high)) throw UsageError("--scale needs LOW below HIGH");
}

// The picture's file, replaced whole when it exists; nothing, or why not (in the words
// of the station's PNG writer).
std::optional<std::string> write_picture(const fs::path& png, const Picture& picture) {
  const auto bytes = frontends::indexed_png_bytes(picture.width, picture.height, picture.indexes, picture.palette);
  // A failed PNG encoding is reported as a write fault, not a create fault.
  const std::optional<OutputFault> fault =
      bytes ? write_output_file(png, *bytes, WhenTaken::replace) : OutputFault::cannot_write;
  if (!fault) return std::nullopt;
  return (*fault == OutputFault::cannot_create ? "cannot create " : "cannot write ") + shown_in_message(png);
}

int run_render(const CommandLine& line, std::ostream&, std::ostream& err) {
  // -o and --view are dereferenced without a check; the option table below gives -o a message for
  // when it is missing and gives --view the default auto.
  const std::string target = *line.value("-o");
  RenderRequest request;
  request.view.diagram = parse_view(*line.value("--view"));
  if (auto v = line.value("--scale")) parse_scale(*v, request.view);
  if (auto v = line.value("--station")) request.station = *v;
  const auto width_text = line.value("--width");
  // A width of 0 means no --width was given, and scaled_picture is then skipped.
  const int width = width_text ? parse_int_option("--width", *width_text, 1, kMaxWidth) : 0;
  const RecordWalk walk(line);

  std::error_code ec;
  // Several files, no files found under the operands, or an existing directory as -o all mean one
  // picture per file inside OUT. Only a single file with a non-directory OUT writes to OUT itself.
  const bool into_directory = walk.files().size() != 1 || fs::is_directory(target, ec);
  if (into_directory) {
    // Errors from creating the folder are ignored here; the check below decides, so an existing
    // plain file named by -o becomes a usage error before any record is drawn.
    fs::create_directories(target, ec);
    if (!fs::is_directory(target, ec))
      throw UsageError("-o " + shown_in_message(target) + " is no directory for several pictures");
  }
  // Names are computed from every walked file and looked up by file.index, which also counts
  // unreadable files, so the two line up.
  const std::vector<std::string> names = into_directory ? picture_names(walk.files()) : std::vector<std::string>{};
  return walk.each_record(err, [&](const RecordFile& file, const RecordFields&) {
    // The one request is shared across files; only the record path changes from call to call.
    request.record = file.path;
    std::string error;
    auto picture = render_record(request, error);
    if (!picture) return RecordOutcome::fault(error);
    if (width) *picture = scaled_picture(*picture, width);
    const fs::path png = into_directory ? fs::path(target) / names[file.index] : fs::path(target);
    // The write fault is printed here with the PNG's name rather than the record's, and said()
    // keeps the walk from adding a second line.
    if (auto fault = write_picture(png, *picture)) {
      err << "vfrecord render: " << shown_in_message(png) << ": " << *fault << "\n";
      return RecordOutcome::said();
    }
    return RecordOutcome::done();
  });
}

}  // namespace

CommandRow render_command() {
  return {"render",
          {"FILE...", 1, kAnyNumber, "no file named"},
          "the station's results view as an indexed PNG",
          "Draws the results view of each record as an indexed PNG. With --view auto (the\n"
          "default) the picture is exactly the one the station shows for the record read by name\n"
          "from its directory; eye, grid or bars force a diagram; --scale sets the value scale.\n"
          "The configuration (fonts, palettes, luminance, parameters) is that of --station DIR,\n"
          "else of the record's directory, else of its parent when only that has the fonts.\n"
          "--width N scales the picture up to N pixels wide without smoothing. With several\n"
          "files OUT is a directory that receives NAME.png for each; records of the same NAME\n"
          "(from different folders) get NAME-2.png, NAME-3.png, ... in the order named.\n"
          "A file that is no record (what check calls damaged) is refused with one line on\n"
          "standard error and exit status 1; the other files are still done.\n",
          {{"-o",
            "OUT",
            "the picture, or with several files their folder; a picture is replaced whole",
            {},
            nullptr,
            "no picture named with -o"},
           {"--view",
            "VIEW",
            "the record's own diagram, eye fields, grid fields or bar charts",
            {"auto", "eye", "grid", "bars"},
            "auto"},
           {"--scale", "LOW:HIGH", "the value scale instead of the record's"},
           {"--width", "N", "a copy N pixels wide (up to 8192), pixels repeated"},
           {"--station", "DIR", "the station directory whose fonts and configuration draw"}},
          run_render};
}

}  // namespace vfrecord
