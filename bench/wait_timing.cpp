// Measures the waiting of the virtual PC on the real clock (not a test): the CPU used
// while the station waits 30 s in wait_key, and how late wait_key time-outs end after
// their tick deadline.
//   bench_wait_timing [seconds_of_long_wait] [short_waits]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/wait_key.h"
#include "bench_util.h"
#include "frontends/headless/headless_frontend.h"
#include "headless_timeouts.h"
#include "pc/pc.h"
#include "station.h"

using bench::cpu_seconds;

int main(int argc, char** argv) {
  int long_seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  int short_waits = argc > 2 ? std::atoi(argv[2]) : 200;
  // One scripted time-out per wait: every wait ends by its time-out.
  std::string error;
  auto fe = bench::headless_with_timeouts(short_waits + 1, error);
  if (!fe) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  pc::Pc pc(*fe, "/tmp");
  vfs::Station s(pc);

  // ~200 units per second of waiting: 6000 units are 545 ticks, 29.93 s.
  int32_t units = static_cast<int32_t>(long_seconds * 200);
  double cpu0 = cpu_seconds();
  pc::Nanos t0 = pc.now();
  vfs::wait_key(s, units);
  double wall = static_cast<double>(pc.now() - t0) / 1e9;
  double cpu = cpu_seconds() - cpu0;
  std::printf("long wait: wait_key(%d) took %.3f s wall, %.4f s CPU = %.3f %% of one core\n", units, wall, cpu,
              100.0 * cpu / wall);

  std::vector<double> late_ms;
  for (int i = 0; i < short_waits; ++i) {
    uint32_t start_tick = pc.ticks();
    int32_t u = 11 + (i % 5) * 11;  // 1 to 5 ticks
    vfs::wait_key(s, u);
    pc::Nanos deadline = pc::Clock::time_of_tick(static_cast<int64_t>(start_tick) + vfs::timeout_ticks(s, u));
    late_ms.push_back(static_cast<double>(pc.now() - deadline) / 1e6);
  }
  std::sort(late_ms.begin(), late_ms.end());
  auto pct = [&](double p) { return late_ms[static_cast<std::size_t>(p * static_cast<double>(late_ms.size() - 1))]; };
  std::printf("time-out lateness after the tick deadline over %d waits: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
              short_waits, pct(0.5), pct(0.99), late_ms.back());
  return 0;
}
