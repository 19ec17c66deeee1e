// Measures the index of exams over many exams (not a test): 10,000 exams of 500
// subjects by default, each a trial journal of a full-length test's size. Each step runs
// in a child process of its own so that its peak resident memory is its own:
//   rebuild   vfrecord index: every journal read and indexed into a new file
//   exams     one subject's exams, newest first (vfrecord exams --subject ID)
//   subjects  every subject with their count and newest exam (vfrecord subjects)
//   kept      the station's step after a test: its journal read and its row put in,
//             into an empty index and into the full one
//   bench_exam_index [exams=10000] [subjects=500] [work_dir=/tmp]
#include "exam/exam_index.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "exam/index_kept_exam.h"
#include "exam/index_rebuild.h"

namespace fs = std::filesystem;

namespace {

char digit(int n) { return static_cast<char>('0' + n % 10); }

std::string two(int n) { return std::string{digit(n / 10), digit(n)}; }

// A journal of 168 trials, as a full-length test of preset 6 leaves.
std::string journal(const std::string& base, int subject, int day, int minute) {
  char id[16];
  std::snprintf(id, sizeof id, "B%04d", subject);
  const std::string date = "2025-" + two(1 + day / 28) + "-" + two(1 + day % 28);
  const std::string time = two(8 + minute / 60) + ":" + two(minute % 60) + ":00";
  std::string text = R"({"journal":"vfstation trials","format":1,"version":"0.1.0","record":"RECORDS\\)" + base +
                     R"(.OP4","preset":6,"test_mode":1,"levels":1,"points":56,"calendar_time":")" + date + "T" + time +
                     R"(+0100","utc_time":")" + date + "T" + time + R"(.000000Z","presentations":3,"subject":{"id":")" +
                     id +
                     R"(","family_name":"Family","given_name":"Given","birth_date":"1960-05-01","age_years":65,)"
                     R"("note":null},"eye":")" +
                     (minute % 2 ? "left" : "right") + "\"}\n";
  for (int t = 1; t <= 168; ++t) {
    text += R"({"trial":)" + std::to_string(t) +
            R"(,"point":45,"level":0,"interval_ns":1552000046,"waited_ns":1592836600,"onset_ns":1592836600,)"
            R"("key":32,"key_ns":1802836600,"response_value":42,"value":0.21,"time_s":1.75,"ended":"key"})"
            "\n";
  }
  return text + R"({"end":"complete","values":504,"entries":168,"duration_ns":600000000000})" + "\n";
}

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Runs the step in a child: its wall time and the child's peak resident memory.
void measure(const char* name, const std::function<void()>& step) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    const double start = now_ms();
    step();
    const double ms = now_ms() - start;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%-34s %10.1f ms  peak %8ld KiB\n", name, ms, usage.ru_maxrss);
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const int exams = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int subjects = argc > 2 ? std::atoi(argv[2]) : 500;
  const fs::path work = fs::path(argc > 3 ? argv[3] : "/tmp") / ("bench-exam-index-" + std::to_string(::getpid()));
  const fs::path records = work / "RECORDS";
  fs::create_directories(records);
  for (int i = 0; i < exams; ++i) {
    const std::string base = two(1 + i / 9999 % 12) + two(1 + i / 999 % 28) + std::to_string(1000 + i % 999 * 9);
    const std::string name = "E" + std::to_string(100000 + i).substr(1);
    std::ofstream(records / (name + ".jsonl")) << journal(name, i % subjects, i / 40, i % 600);
    (void)base;
  }
  std::printf("%d exams of %d subjects in %s\n", exams, subjects, records.c_str());

  measure("rebuild (vfrecord index)", [&] {
    const vfs::IndexRebuild done = vfs::rebuild_exam_index(records);
    if (!done.failure.empty() || done.exams != static_cast<std::size_t>(exams)) std::printf("rebuild failed\n");
  });
  measure("one subject's exams (--subject)", [&] {
    vfs::ExamIndex index(records / vfs::kExamIndexFile, false);
    if (index.exams({"B0250", std::nullopt}).empty()) std::printf("no exams found\n");
  });
  measure("subjects", [&] {
    vfs::ExamIndex index(records / vfs::kExamIndexFile, false);
    if (index.subjects().size() != static_cast<std::size_t>(subjects)) std::printf("subjects missing\n");
  });
  const fs::path kept_journal = work / "KEPT.jsonl";
  std::ofstream(kept_journal) << journal("KEPT", 7, 400, 1);
  measure("kept exam into the full index", [&] {
    if (!vfs::index_kept_exam(records, "KEPT.OP4", kept_journal).empty()) std::printf("not indexed\n");
  });
  const fs::path empty = work / "EMPTY";
  fs::create_directories(empty);
  vfs::ExamIndex(empty / vfs::kExamIndexFile);
  measure("kept exam into an empty index", [&] {
    if (!vfs::index_kept_exam(empty, "KEPT.OP4", kept_journal).empty()) std::printf("not indexed\n");
  });
  fs::remove_all(work);
  return 0;
}
