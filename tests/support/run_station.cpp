/*
 * Launches the station binary headless with posix_spawn and gathers its exit status, standard
 * error, event log and snapshots. run_with does the spawning: a prepare callback makes the key
 * file or pipe before launch, and a running callback acts on the live program. The run is then
 * waited for and its files are read. The public run functions differ only in those two callbacks.
 */
#include "support/run_station.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/files.h"

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

std::vector<Json> StationRun::of(const std::string& ev) const {
  std::vector<Json> out;
  for (const auto& e : events)
    if (e["ev"].str() == ev) out.push_back(e);
  return out;
}

std::optional<Json> StationRun::text_snapshot(const std::string& name) const {
  fs::path p = dump / (name + ".json");
  // Only .json snapshots are text, so a name saved only as .png yields nothing.
  if (!fs::exists(p)) return std::nullopt;
  return parse_json(read_bytes(p));
}

std::vector<std::string> StationRun::snapshots() const {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code form gives an empty list, not an exception, when the dump folder was never
  // made.
  for (const auto& e : fs::directory_iterator(dump, ec)) {
    auto ext = e.path().extension();
    if (ext == ".json" || ext == ".png") names.push_back(e.path().stem().string());
  }
  // Sorted by name, so zero-padded names like 0003 come out in numeric order.
  std::sort(names.begin(), names.end());
  return names;
}

void copy_station_dir(const fs::path& dest) {
  fs::copy(VFS_STATION_DIR, dest, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void copy_fonts(const fs::path& dest) {
  for (const auto& e : fs::directory_iterator(VFS_STATION_DIR))
    if (e.path().extension() == ".FON")
      fs::copy_file(e.path(), dest / e.path().filename(), fs::copy_options::overwrite_existing);
}

namespace {

// Runs the program as run_station says; the key script is handed over by `deliver`
// (given its path before the program starts and the program's id after).
StationRun run_with(const fs::path& dir, const std::vector<std::string>& extra_args,
                    const std::function<void(const fs::path& keys)>& prepare,
                    const std::function<void(const fs::path& keys, pid_t pid, const fs::path& dump)>& running) {
  // With the process id, the counter keeps each run's dump, key and stderr paths beside dir apart,
  // as in dump-4321-1 then dump-4321-2.
  static int counter = 0;
  StationRun run;
  fs::path base = dir.parent_path();
  std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++counter);
  run.dump = base / ("dump-" + tag);
  fs::path keys = base / ("keys-" + tag + ".txt");
  fs::path err = base / ("stderr-" + tag + ".txt");
  prepare(keys);
  std::vector<std::string> args = {VFSTATION_BIN, "--frontend",  "headless", "--dir",          dir.string(),
                                   "--keys",      keys.string(), "--dump",   run.dump.string()};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  std::vector<char*> argv;
  // argv points into the strings of args, which stays alive until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard error goes to the per-run file and standard input reads /dev/null.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // If the spawn fails, no callback runs and status stays -1, but the stderr file and event log
  // are still read.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    running(keys, pid, run.dump);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is reported as 128 plus its number, as shells do: signal 15 gives 143.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.stderr_text = read_bytes(err);
  std::istringstream lines(read_bytes(run.dump / "events.jsonl"));
  std::string line;
  // Lines that do not parse, such as a cut-off last line, are dropped.
  while (std::getline(lines, line))
    if (auto j = parse_json(line)) run.events.push_back(*j);
  return run;
}

}  // namespace

StationRun run_station(const fs::path& dir, const std::string& key_script, const std::vector<std::string>& extra_args) {
  return run_station_watched(dir, key_script, extra_args, [](pid_t, const fs::path&) {});
}

StationRun run_station_watched(const fs::path& dir, const std::string& key_script,
                               const std::vector<std::string>& extra_args,
                               const std::function<void(pid_t, const fs::path&)>& running) {
  return run_with(
      dir, extra_args,
      [&](const fs::path& keys) {
        std::ofstream k(keys, std::ios::binary);
        k << key_script;
      },
      [&](const fs::path&, pid_t pid, const fs::path& dump) { running(pid, dump); });
}

StationRun run_station_signalled(const fs::path& dir, const std::string& key_script, int signal,
                                 const std::vector<std::string>& extra_args) {
  return run_with(
      dir, extra_args, [](const fs::path& keys) { ::mkfifo(keys.c_str(), 0600); },
      [&](const fs::path& keys, pid_t pid, const fs::path&) {
        // Opening the pipe waits for the program to open it, which it does after it
        // catches its signals.
        {
          std::ofstream k(keys, std::ios::binary);
          k << key_script;
        }
        ::kill(pid, signal);
      });
}

}  // namespace testing_support
