/*
 * Renders one record by running the station's own start-up and drawing code against an in-memory
 * PC, then copying the screen out. configuration_directory picks where fonts and configuration
 * come from. render_record builds a quiet PC rooted there, maps the record's folder as drive R and
 * starts the station. It loads a group's description lines when the record lies elsewhere, reads
 * the record by name, switches to graphics, applies the diagram palette and draws. Each failing
 * step leaves a one-line reason and no picture.
 */
#include "render_record.h"

#include "base/conversions.h"
#include "base/graphics_mode.h"
#include "frontends/common/quiet_host.h"
#include "pc/pc.h"
#include "records/diagnosis_lines.h"
#include "records/record_files.h"
#include "shell/load_configuration.h"
#include "shell/startup.h"
#include "shown_in_message.h"
#include "station.h"

namespace vfrecord {

namespace fs = std::filesystem;

namespace {

// The drive the record's directory is reached by, so that any host path fits the
// station's 80-byte record path.
constexpr char kRecordDrive = 'R';
// A record whose test code has these low 16 bits is refused before anything is drawn.
constexpr int32_t kNoResultsTestCode = 4;

// The check ignores case, so "a.fon" counts; an unreadable directory holds no fonts.
bool holds_fonts(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".FON") return true;
  }
  return false;
}

fs::path record_directory(const RenderRequest& request) {
  // This is the parent of the absolute path; the current directory stands in only when that parent
  // comes out empty.
  fs::path dir = fs::absolute(request.record).parent_path();
  return dir.empty() ? fs::current_path() : dir;
}

// The station's start-up up to its configuration, without the event program: fonts,
// the text mode, the configuration files.
bool start_station(vfs::Station& s, std::string& error) {
  // register_fonts must find at least one font and set_font must return 0; if either fails, the
  // render ends with advice to name --station.
  if (s.pc.register_fonts(vfs::kFontPattern) <= 0 || s.pc.set_font(vfs::kStartupFontOptions) != 0) {
    error = "no station fonts (*.FON) in " + shown_in_message(s.pc.dos().current_directory()) +
            "; name a station with --station";
    return false;
  }
  s.pc.set_video_mode(-1);
  vfs::load_configuration(s);
  return true;
}

}  // namespace

fs::path configuration_directory(const RenderRequest& request) {
  if (request.station) return fs::absolute(*request.station);
  const fs::path dir = record_directory(request);
  // Example: a record in station/GROUP, with no .FON there but some in station, uses station. If
  // both folders hold fonts, or neither does, the record's own folder is used.
  if (!holds_fonts(dir) && holds_fonts(dir.parent_path())) return dir.parent_path();
  return dir;
}

std::optional<Picture> render_record(const RenderRequest& request, std::string& error) {
  const fs::path config_dir = configuration_directory(request);
  const fs::path record_dir = record_directory(request);
  std::error_code ec;
  if (!fs::is_directory(config_dir, ec)) {
    error = "no station directory " + shown_in_message(config_dir);
    return std::nullopt;
  }
  frontends::QuietHost host;
  pc::Pc pc(host, config_dir);
  // The record folder is reached through drive R, so the station's record path stays short however
  // deep the host path is.
  pc.dos().map_drive(kRecordDrive, record_dir);
  vfs::Station s(pc);
  try {
    if (!start_station(s, error)) return std::nullopt;
    auto& records = s.records;
    const std::string drive = std::string(1, kRecordDrive) + ":";
    // A group's folder: its description lines, read as the diagnosis menu reads them.
    if (!fs::equivalent(record_dir, config_dir, ec)) {
      records.record_path.assign(drive + "diagnost.ini");
      vfs::load_diagnosis_lines(s);
    }
    const std::string name = request.record.filename().string();
    // Both the bare file name and the drive-qualified path are set before read_record.
    records.record_file_name.assign(name);
    records.record_path.assign(drive + name);
    if (vfs::read_record(s) != 0) {
      error = "cannot read " + shown_in_message(request.record);
      return std::nullopt;
    }
    if (vfs::low16_of_trunc(records.current_record().test_code()) == kNoResultsTestCode) {
      error = "test code 4: the station shows no results for this record";
      return std::nullopt;
    }
    if (!vfs::enter_graphics_mode(s)) {
      error = "the configuration names no graphics mode";
      return std::nullopt;
    }
    // The palette is applied before drawing; the palette taken from the screen afterwards is the
    // one the PNG uses.
    s.pc.remap_all_palette(s.config.diagram_palette);
    if (vfs::draw_results_view(s, request.view) != 0) {
      error = "value count 0: the record is empty";
      return std::nullopt;
    }
  } catch (const pc::StopRequest&) {
    error = "the drawing waited for a key";
    return std::nullopt;
  }
  // Pixels and palette are copied out of the screen view into the Picture, which outlives pc and
  // host.
  const pc::ScreenView view = pc.screen();
  Picture p;
  p.width = view.width;
  p.height = view.height;
  p.indexes.assign(view.pixels.begin(), view.pixels.end());
  p.palette = view.palette;
  return p;
}

}  // namespace vfrecord
