// Signals a front end answers instead of dying: each caught signal is written to a pipe
// from its handler (all the handler does, so it is async-signal-safe), and the front end
// reads it back where it waits. One pipe for the process, made once.
#pragma once

#include <initializer_list>

namespace frontends {

// Catches these signals into the pipe; false when the pipe cannot be made.
bool catch_signals(std::initializer_list<int> signals);
// The read end of the pipe (non-blocking, close-on-exec), for poll; -1 before catch_signals.
int caught_signal_fd();
// The next caught signal not yet taken, or 0 when none is waiting.
int take_caught_signal();

// The exit status of a run that a signal ended, after its clean shutdown: as a shell
// reports a program the signal killed, so that a caller sees why it ended.
constexpr int status_after_signal(int sig) { return 128 + sig; }

}  // namespace frontends
