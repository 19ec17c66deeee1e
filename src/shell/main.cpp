// The station program's entry: options, the front end, the station wired with its
// instrument, then start-up, the recovery of tests a killed station left, the guided
// flow (or the operator console) until the user ends it, and shutdown.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "exam/index_subject_directory.h"
#include "frontends/builtin.h"
#include "frontends/common/shown_text.h"
#include "frontends/frontend.h"
#include "instrument/instrument.h"
#include "instrument/kept_name.h"
#include "instrument/operator_console.h"
#include "pc/pc.h"
#include "shell/options.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "station.h"
#include "ui/guided_flow.h"

#ifndef VFS_VERSION
#define VFS_VERSION "0"
#endif

namespace {

constexpr int kUsageFailure = 2;

// The options, or the status to end with at once: a wrong command line (said on the
// standard error), --help or --version (answered).
std::variant<vfs::Options, int> read_options(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = vfs::parse_options(args, frontends::frontend_names(), error);
  if (!options) {
    std::fprintf(stderr, "vfstation: %s\n", error.c_str());
    return kUsageFailure;
  }
  if (options->help) {
    std::fputs(vfs::usage_text().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("vfstation %s\n", VFS_VERSION);
    return 0;
  }
  return std::move(*options);
}

// Files named on the command line are relative to where the program was started; then
// the program enters the station directory asked for. False when it cannot.
bool settle_directories(vfs::Options& options) {
  auto& fo = options.frontend_options;
  std::error_code ec;
  if (!fo.keys_file.empty() && fo.keys_file != "-") fo.keys_file = std::filesystem::absolute(fo.keys_file, ec).string();
  if (!fo.dump_dir.empty()) fo.dump_dir = std::filesystem::absolute(fo.dump_dir, ec).string();
  for (auto& drive : options.drives) drive.second = std::filesystem::absolute(drive.second, ec).string();
  if (options.dir && ::chdir(options.dir->c_str()) != 0) {
    std::fprintf(stderr, "vfstation: cannot enter directory '%s'\n", frontends::shown_text(*options.dir, 200).c_str());
    return false;
  }
  return true;
}

struct ChosenFrontend {
  std::unique_ptr<frontends::Frontend> frontend;  // nothing when none could be made
  std::string name;
};

// The front end named on the command line; else the window when a display answers,
// else the terminal. Without one, error says why.
ChosenFrontend choose_frontend(const vfs::Options& options, std::string& error) {
  ChosenFrontend chosen;
  if (options.frontend) {
    chosen.name = *options.frontend;
    chosen.frontend = frontends::make_frontend(chosen.name, options.frontend_options, error);
    return chosen;
  }
  for (const std::string& name : frontends::default_frontend_names()) {
    chosen.frontend = frontends::make_frontend(name, options.frontend_options, error);
    chosen.name = name;
    if (chosen.frontend) return chosen;
  }
  error = "no display for a window and no terminal (" + error + "); run it with --frontend headless";
  return chosen;
}

vfs::InstrumentState instrument_settings(const vfs::Options& options) {
  vfs::InstrumentState settings;
  settings.operator_mode = options.operator_mode;
  settings.presentations = static_cast<int16_t>(options.presentations);
  settings.response_key = options.response_key;
  settings.subject = options.subject;
  settings.eye = options.eye;
  return settings;
}

// What the recovery at start did, one line an exam, where the operator looks.
void say_recovered(const std::vector<vfs::RecoveredExam>& done) {
  for (const vfs::RecoveredExam& exam : done) std::fprintf(stderr, "vfstation: %s\n", exam.said.c_str());
}

// Start-up, the recovery of killed tests, the tour or the console, shutdown; a stop
// request still shuts down. Returns the program's exit status.
int run_station(vfs::Station& s, vfs::Instrument& instrument) {
  vfs::ShellState shell;
  int status = 0;
  try {
    if (vfs::start_up(s, shell) != 0) {
      // The message is on the station's screen; say it where the operator looks, too.
      std::fprintf(stderr, "%s\n", shell.startup_failure);
      status = 1;
    } else {
      say_recovered(instrument.recover_at_start(s));
      if (instrument.state.operator_mode) {
        vfs::run_operator_console(s, instrument.state);
      } else {
        while (vfs::run_guided_flow(s) != -1) {
        }
      }
      status = vfs::shut_down(s, shell);
    }
  } catch (const pc::StopRequest& stop) {
    try {
      vfs::shut_down(s, shell);
    } catch (const pc::StopRequest&) {
    }
    status = stop.exit_status;
  }
  return s.pc.exiting(status);
}

// The station on the front end's PC, in the current directory with the drives asked
// for, every test kept by the instrument.
int run_on(const vfs::Options& options, ChosenFrontend& chosen) {
  pc::Pc pc(*chosen.frontend, std::filesystem::current_path());
  for (const auto& [letter, path] : options.drives) pc.dos().map_drive(letter, path);
  vfs::Station station(pc);
  station.program = {VFS_VERSION, chosen.name};
  vfs::Instrument instrument(instrument_settings(options));
  // The subject form fills in known subjects from the index of exams in RECORDS.
  const auto records = pc.dos().resolve_new(vfs::kRecordsFolder);
  vfs::IndexSubjectDirectory known(records.value_or(std::filesystem::current_path() / vfs::kRecordsFolder));
  instrument.use_subject_directory(known);
  instrument.install(station);
  return run_station(station, instrument);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit makes a write fail (EFBIG) instead of killing the station, so a
  // save that hits it is an ordinary failed save.
  std::signal(SIGXFSZ, SIG_IGN);
  frontends::register_builtin_frontends();
  auto read = read_options(argc, argv);
  if (const int* status = std::get_if<int>(&read)) return *status;
  auto& options = std::get<vfs::Options>(read);
  if (!settle_directories(options)) return kUsageFailure;
  std::string error;
  ChosenFrontend chosen = choose_frontend(options, error);
  if (!chosen.frontend) {
    std::fprintf(stderr, "vfstation: %s\n", error.c_str());
    return kUsageFailure;
  }
  return run_on(options, chosen);
}
