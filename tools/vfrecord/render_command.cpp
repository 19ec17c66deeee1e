#include <charconv>

#include "command_line.h"
#include "commands.h"
#include "frontends/common/png_writer.h"
#include "record_inputs.h"
#include "render_record.h"
#include "scaled_picture.h"
#include "usage_text.h"

namespace vfrecord {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxWidth = 8192;

std::optional<vfs::ResultsDiagram> parse_view(const std::string& view) {
  if (view == "auto") return std::nullopt;
  if (view == "eye") return vfs::ResultsDiagram::eye_fields;
  if (view == "grid") return vfs::ResultsDiagram::grid_fields;
  if (view == "bars") return vfs::ResultsDiagram::bar_charts;
  throw UsageError("--view is auto, eye, grid or bars, not '" + view + "'");
}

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
  if (!(*view.scale_low < *view.scale_high)) throw UsageError("--scale needs LOW below HIGH");
}

}  // namespace

int run_render(const Args& args, std::ostream& out, std::ostream& err) {
  const CommandLine c = parse_command_line(args, {"-o", "--view", "--scale", "--width", "--station"});
  if (c.help) return out << *command_usage("render"), 0;
  if (c.files.empty()) throw UsageError("no file named");
  const std::string* target = c.value("-o");
  if (!target) throw UsageError("no picture named with -o");
  RenderRequest request;
  if (const std::string* v = c.value("--view")) request.view.diagram = parse_view(*v);
  if (const std::string* v = c.value("--scale")) parse_scale(*v, request.view);
  if (const std::string* v = c.value("--station")) request.station = *v;
  const int width = c.value("--width") ? parse_int_option("--width", *c.value("--width"), 1, kMaxWidth) : 0;
  std::string error;
  auto files = record_inputs(c.files, error);
  if (!files) throw UsageError(error);

  std::error_code ec;
  const bool into_directory = files->size() != 1 || fs::is_directory(*target, ec);
  if (into_directory) {
    fs::create_directories(*target, ec);
    if (!fs::is_directory(*target, ec)) throw UsageError("-o " + *target + " is no directory for several pictures");
  }
  int status = 0;
  for (const auto& file : *files) {
    request.record = file;
    auto picture = render_record(request, error);
    if (!picture) {
      err << "vfrecord render: " << file.string() << ": " << error << "\n";
      status = 1;
      continue;
    }
    if (width) *picture = scaled_picture(*picture, width);
    const fs::path png = into_directory ? fs::path(*target) / (file.filename().string() + ".png") : fs::path(*target);
    if (!frontends::write_indexed_png(png, picture->width, picture->height, picture->indexes, picture->palette,
                                      &error)) {
      err << "vfrecord render: " << png.string() << ": " << error << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace vfrecord
