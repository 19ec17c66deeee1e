// What the vfrecord tests share: a scratch directory that goes away with the test, the
// program run with arguments (its status, standard output and standard error), and the
// shipped sample records.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vfrecord_test {

namespace fs = std::filesystem;

class Scratch {
 public:
  Scratch() {
    static std::atomic<int> next{0};
    path_ = fs::temp_directory_path() / ("vfrecord-test-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }
  fs::path write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
  }

 private:
  fs::path path_;
};

inline std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program (vfrecord by default) with the arguments; `shell_before` is shell
// text run first in the same shell (a limit such as "ulimit -f 1"); standard output
// goes to `stdout_file` when one is named (out is then empty).
inline ToolRun run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& shell_before = "", const std::string& stdout_file = "") {
  Scratch io;
  std::string command = (shell_before.empty() ? "" : shell_before + "; ") + shell_quote(program);
  for (const auto& a : args) command += " " + shell_quote(a);
  command += " >" + shell_quote(stdout_file.empty() ? (io.path() / "out").string() : stdout_file) + " 2>" +
             shell_quote((io.path() / "err").string());
  const int raw = std::system(command.c_str());
  ToolRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read_file(io.path() / "out");
  r.err = read_file(io.path() / "err");
  return r;
}
inline ToolRun run_vfrecord(const std::vector<std::string>& args, const std::string& shell_before = "") {
  return run_program(VFRECORD_BIN, args, shell_before);
}

// Shell text that bounds the memory of what runs after it, so that a program reading
// without end fails instead of taking the machine: its address space, or under
// AddressSanitizer (which reserves far more address space than it uses) its largest
// allocation, which then ends it with status 70 of its own.
inline std::string memory_bound(int mebibytes) {
#if defined(__SANITIZE_ADDRESS__)
  return "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=" + std::to_string(mebibytes) +
         ":exitcode=70\"";
#else
  return "ulimit -v " + std::to_string(mebibytes * 1024);
#endif
}

// vfrecord with its memory bounded (256 MiB) and a deadline: a run that would hang
// ends with status 124 and fails its test instead of holding it.
inline ToolRun run_vfrecord_bounded(const std::vector<std::string>& args) {
  std::vector<std::string> timed = {"--kill-after=10", "120", VFRECORD_BIN};
  timed.insert(timed.end(), args.begin(), args.end());
  return run_program("timeout", timed, memory_bound(256));
}

// The names in a directory, sorted.
inline std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The sample records of the shipped station, the top folder's first, then each group's.
inline std::vector<fs::path> shipped_samples() {
  std::vector<fs::path> all;
  for (auto it = fs::recursive_directory_iterator(fs::path(VFS_SOURCE_DIR) / "station");
       it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file() && it->path().extension() == ".OP4") all.push_back(it->path());
  }
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace vfrecord_test
