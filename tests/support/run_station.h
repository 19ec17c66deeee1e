// Runs the station program through the headless harness and reads what it left: its
// exit status, standard error, the event log and the snapshots.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/json.h"

namespace testing_support {

struct StationRun {
  int status = -1;
  std::string stderr_text;
  std::vector<Json> events;
  std::filesystem::path dump;

  // Events of one kind, in order.
  std::vector<Json> of(const std::string& ev) const;
  // A text snapshot by name ("0003"); nothing when it is not a text snapshot.
  std::optional<Json> text_snapshot(const std::string& name) const;
  // The names of all snapshots, in order.
  std::vector<std::string> snapshots() const;
};

// Copies the built station directory (fonts and all) into dest.
void copy_station_dir(const std::filesystem::path& dest);
// Copies only the generated fonts (*.FON) of the built station directory into dest.
void copy_fonts(const std::filesystem::path& dest);

// Runs the program in `dir` with the key script (written to a file) and dumps into
// dir/../dump-N; extra arguments follow the harness options.
StationRun run_station(const std::filesystem::path& dir, const std::string& key_script,
                       const std::vector<std::string>& extra_args = {});
// As run_station, with the key script handed over through a pipe and `signal` sent to
// the program as soon as the script is written (the program catches signals before it
// opens the script).
StationRun run_station_signalled(const std::filesystem::path& dir, const std::string& key_script, int signal,
                                 const std::vector<std::string>& extra_args = {});

// As run_station; `running` is called with the program's id and its dump folder (which
// the program makes) once it has started (it may watch its files or signal it), and the
// run is waited for after it returns.
StationRun run_station_watched(const std::filesystem::path& dir, const std::string& key_script,
                               const std::vector<std::string>& extra_args,
                               const std::function<void(pid_t pid, const std::filesystem::path& dump)>& running);

}  // namespace testing_support
