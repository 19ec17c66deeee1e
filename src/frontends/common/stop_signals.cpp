/*
 * Turns caught signals into single bytes on a pipe for the whole process, which a poll loop can
 * watch; the handler does nothing but write.
 */
#include "frontends/common/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace frontends {

namespace {

int g_pipe[2] = {-1, -1};

void on_signal(int sig) {
  // The write may change errno, which the interrupted code could be about to read.
  int saved = errno;
  unsigned char b = static_cast<unsigned char>(sig);
  ssize_t ignored = ::write(g_pipe[1], &b, 1);
  (void)ignored;
  errno = saved;
}

}  // namespace

bool catch_signals(std::initializer_list<int> signals) {
  if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : signals) ::sigaction(sig, &sa, nullptr);
  return true;
}

int caught_signal_fd() { return g_pipe[0]; }

int take_caught_signal() {
  unsigned char sig = 0;
  // The read end is non-blocking, so an empty pipe fails the read and this gives 0.
  if (g_pipe[0] < 0 || ::read(g_pipe[0], &sig, 1) != 1) return 0;
  return sig;
}

}  // namespace frontends
