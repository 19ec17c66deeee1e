// Measures what big inputs cost (not a test): opening the record catalog and paging it
// over a directory of many record files, and reading a 1 GiB menu.ini, guide page and
// picture.ini. Prints wall time and the process's peak resident memory.
//   bench_big_inputs [files=10000] [pages=20] [work_dir=/tmp]
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frontends/headless/headless_frontend.h"
#include "pc/pc.h"
#include "records/catalog.h"
#include "shell/config_files.h"
#include "station.h"
#include "ui/guide_pages.h"
#include "ui/menu_file.h"

namespace fs = std::filesystem;

namespace {

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double peak_rss_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A station in `dir` whose key waits take the script's keys one by one.
struct Bench {
  std::unique_ptr<frontends::Frontend> frontend;
  std::unique_ptr<pc::Pc> pc;
  std::unique_ptr<vfs::Station> station;

  Bench(const fs::path& dir, const std::string& script) {
    fs::path keys = dir / "keys.txt";
    std::FILE* f = std::fopen(keys.c_str(), "w");
    if (!f) std::exit(1);
    std::fputs(script.c_str(), f);
    std::fclose(f);
    frontends::FrontendOptions options;
    options.keys_file = keys.string();
    std::string error;
    frontend = frontends::make_headless_frontend(options, error);
    if (!frontend) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    pc = std::make_unique<pc::Pc>(*frontend, dir);
    station = std::make_unique<vfs::Station>(*pc);
    station->records.file_picture.assign("*.OP4");
  }
};

std::string repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key + "\n";
  return s;
}

// Milliseconds of one open_catalog run through the script.
double catalog_run(const fs::path& dir, const std::string& script) {
  Bench b(dir, script);
  double t0 = now_ms();
  vfs::open_catalog(*b.station);
  return now_ms() - t0;
}

void catalog(const fs::path& dir, int files, int pages) {
  fs::create_directories(dir);
  catalog_run(dir, "Esc\n");  // the empty case: no file matches, the mask edit ends it
  std::printf("catalog, no record files: peak RSS %.1f MB\n", peak_rss_mb());
  for (int i = 0; i < files; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "R%07d.OP4", (i * 7919) % files);  // not in name order
    int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::write(fd, "x", 1) != 1) std::exit(1);
    ::close(fd);
  }
  const double open = catalog_run(dir, "Esc\n");
  const double down = catalog_run(dir, repeat("PgDn", pages) + "Esc\n");
  const double end_up = catalog_run(dir, "End\n" + repeat("PgUp", pages) + "Esc\n");
  std::printf(
      "catalog over %d files: open and first page %.1f ms; PgDn from the start %.1f ms a page; "
      "End, then PgUp from the end %.1f ms a page; peak RSS %.1f MB\n",
      files, open, (down - open) / pages, (end_up - open) / (pages + 1), peak_rss_mb());
  fs::remove_all(dir);
}

void big_text_files(const fs::path& dir) {
  fs::create_directories(dir);
  for (const char* name : {"menu.ini", "guide_o1.ini", "picture.ini"}) {
    int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sparse: a GiB of zero bytes, which no reader can use, without writing it.
    if (fd < 0 || ::ftruncate(fd, off_t{1} << 30) != 0) std::exit(1);
    ::close(fd);
  }
  Bench b(dir, "Esc\n");
  double t0 = now_ms();
  vfs::load_menu_file(*b.station);
  double t1 = now_ms();
  vfs::show_guide_page(*b.station, 1);
  double t2 = now_ms();
  auto f = b.pc->dos().open_text("picture.ini");
  vfs::read_picture_file(*f, b.station->records.file_picture);
  double t3 = now_ms();
  vfs::load_menu_file(*b.station);  // again, from the page cache
  double t4 = now_ms();
  // A dense GiB without a line end, out of the page cache: the disk's own cost.
  {
    int fd = ::open((dir / "menu.ini").c_str(), O_WRONLY | O_TRUNC);
    std::vector<char> block(1 << 20, 'x');
    for (int i = 0; i < 1024; ++i)
      if (fd < 0 || ::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::exit(1);
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
  double t5 = now_ms();
  vfs::load_menu_file(*b.station);
  double t6 = now_ms();
  std::printf(
      "1 GiB files: menu.ini %.0f ms, guide page %.0f ms, picture.ini %.0f ms; menu.ini again (cached) %.0f ms; "
      "dense menu.ini, not cached %.0f ms; peak RSS %.1f MB\n",
      t1 - t0, t2 - t1, t3 - t2, t4 - t3, t6 - t5, peak_rss_mb());
  fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int pages = argc > 2 ? std::atoi(argv[2]) : 20;
  const fs::path work = fs::path(argc > 3 ? argv[3] : "/tmp") / ("vfs-bench-big-" + std::to_string(::getpid()));
  catalog(work / "catalog", files, pages);
  big_text_files(work / "text");
  fs::remove_all(work);
  return 0;
}
